/*
 * Turns the current scene into pictures through one device that is kept for the whole process.
 * Measure stops once the frame is built, while both Captures and Present go through DrawFrame,
 * which attaches an offscreen surface if there is no device yet. From then on Attach throws, so a
 * window has to be attached before the first picture is asked for.
 */
#include "engine/render/graphics.h"

#include "engine/base/immortal.h"
#include "engine/render/frame_builder.h"
#include "engine/render/gl_device.h"
#include "engine/render/screen.h"
#include "engine/render/surface.h"

namespace vostrel {
namespace {

struct State {
  FrameBuilder builder;
  std::unique_ptr<Surface> surface;
  std::unique_ptr<GlDevice> device;
};

GlDevice& DrawFrame() {
  auto& state = Immortal<State>();
  if (!state.device) Graphics::Attach(Surface::Offscreen());
  state.device->Draw(state.builder.Build(), Screen::width(), Screen::height());
  return *state.device;
}

}  // namespace

DrawStatistics Graphics::Measure() {
  DrawStatistics statistics;
  for (const DrawCall& call : Immortal<State>().builder.Build().calls) {
    ++statistics.drawCalls;
    // Counts three indices to a triangle: a call with 36 adds 12.
    statistics.triangles += static_cast<int>(call.count / 3);
  }
  return statistics;
}

Bitmap Graphics::Capture() {
  Bitmap picture = DrawFrame().ReadPixels(nullptr);
  // A display ignores the screen's alpha.
  for (std::size_t alpha = 3; alpha < picture.bytes.size(); alpha += 4) picture.bytes[alpha] = 255;
  return picture;
}

Bitmap Graphics::Capture(const RenderTexture& texture) { return DrawFrame().ReadPixels(&texture); }

void Graphics::Attach(std::unique_ptr<Surface> surface) {
  auto& state = Immortal<State>();
  if (state.device) throw GraphicsError("the graphics driver is in use already");
  // If making the device throws, the surface stays but the device is still null, so Attach can be
  // tried again.
  state.surface = std::move(surface);
  state.device = std::make_unique<GlDevice>();
}

void Graphics::Present() {
  DrawFrame().CopyScreenToWindow();
  Immortal<State>().surface->Swap();
}

std::optional<GraphicsDriver> Graphics::driver() {
  // glGetString needs a current context, so it is not asked before there is a device.
  if (!Immortal<State>().device) return std::nullopt;
  const auto text = [](GLenum which) { return std::string(reinterpret_cast<const char*>(glGetString(which))); };
  return GraphicsDriver{text(GL_RENDERER), text(GL_VENDOR)};
}

}  // namespace vostrel
