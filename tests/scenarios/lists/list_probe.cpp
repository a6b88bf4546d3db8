/*
 * Lets Lua scenarios read and change the parts of list and carousel items. Each binding starts
 * from a transform that the script passes and goes through its scene object to the component,
 * which must be there.
 */
#include "app/services/camera_mgr.h"
#include "engine/canvas/text/text.h"
#include "engine/canvas/toggle.h"
#include "engine/lua/lua_binder.h"
#include "ui/widgets/carousel_item.h"

namespace vostrel {
namespace {

const LuaBinding kBinding([](LuaBinder& lua) {
  lua.Class("ListProbe")
      .Function("Offset", [](Transform& rect) { return rect.object()->MakeRect()->anchoredPosition(); })
      .Function("IsOn", [](Transform& dot) { return dot.object()->GetComponent<Toggle>()->isOn(); })
      .Function("Label", [](Transform& item) { return item.object()->GetComponentInChildren<PlainText>()->text(); })
      .Function("SetLabel",
                [](Transform& item, std::string text) {
                  item.object()->GetComponentInChildren<PlainText>()->SetText(std::move(text));
                })
      .Function("CastRays", [](Transform& carousel, int mask) {
        // The script picks only the mask; the camera is fixed to the UI camera.
        carousel.object()->GetComponent<CarouselDragController>()->SetTargetCameraAndMask(CameraMgr::uiCam(), mask);
      });
});

}  // namespace
}  // namespace vostrel
