// Lets a scenario play the part of the device, and look at its screen.

#include "engine/assets/texture.h"
#include "engine/base/files.h"
#include "engine/canvas/input.h"
#include "engine/loop/application.h"
#include "engine/lua/lua_binder.h"
#include "engine/render/graphics.h"

namespace vostrel {
namespace {

std::vector<int> Pixel(int x, int y) {
  // Each call captures the screen anew, so two calls in different frames can see different
  // pictures.
  const Bitmap screen = Graphics::Capture();
  if (x < 0 || y < 0 || x >= screen.width || y >= screen.height) throw LuaError("the point is off the screen");
  // The two pointers form an iterator range, not a list of two values: the vector gets the pixel's
  // first three bytes, each widened to an int.
  return {screen.at(x, y), screen.at(x, y) + 3};
}

const LuaBinding kBinding([](LuaBinder& lua) {
  lua.Enum<TouchPhase>("TouchPhase");
  lua.Enum<Key>("Key");
  // The runner binds its own functions under this same class name, so a new name here must not
  // clash with one of those.
  lua.Class("Scenario")
      .Function<&Input::FeedTouch>("Touch")
      .Function<&Input::FeedText>("Type")
      .Function<&Input::FeedKey>("Press")
      .Function<&Application::SetPaused>("SetBackground")
      .Function("Screenshot",
                [](const std::string& name) { WriteFile("./" + name + ".png", EncodePng(Graphics::Capture())); })
      .Function<&Pixel>("Pixel");
});

}  // namespace
}  // namespace vostrel
