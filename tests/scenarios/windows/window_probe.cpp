/*
 * Shows Lua scenarios the state of windows, their children, the cameras and the bundle cache, and
 * lets them change a few of these. Static properties come straight from the managers, while the
 * other bindings take a window or a transform from the script. Reads of a component go through one
 * helper that throws when it is missing, so a wrong transform fails the scenario's call with a
 * message that names both.
 */
#include "app/services/camera_mgr.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/lua/lua_binder.h"
#include "res/load/res_mgr.h"
#include "ui/widgets/ui_button.h"
#include "ui/windows/ui_behaviour.h"
#include "ui/windows/ui_mgr.h"

namespace vostrel {
namespace {

template <class T>
T& Require(Transform& transform) {
  T* component = transform.object()->GetComponent<T>();
  // Throwing here lets the callers use the reference at once.
  if (!component) throw std::runtime_error(transform.name() + " has no " + std::string(TypeName<T>()));
  return *component;
}

const LuaBinding kBinding([](LuaBinder& lua) {
  lua.Class("WindowProbe")
      .StaticProperty<&UIMgr::scaleFactor>("scaleFactor")
      .StaticProperty<&CameraMgr::isMainCamEnable>("isWorldShown")
      .StaticProperty<&CameraMgr::mainCamTrans>("mainCamTrans")
      .Function("State", [](std::string_view uiName) { return EnumName(UIMgr::GetUIState(uiName)); })
      .Function("IsBundleOpen", [](std::string_view bundle) { return ResMgr::GetCachedBundle(bundle) != nullptr; })
      .Function("Child", [](UIBase& ui, std::string_view uiName) { return ui.FindChildUI(uiName); })
      .Function("Color", [](Transform& child) { return Require<Graphic>(child).color(); })
      .Function("CanvasOrder", [](Transform& child) { return Require<Canvas>(child).sortingOrder(); })
      .Function("SetInteractable", [](Transform& child, bool isOn) { Require<UIButton>(child).SetInteractable(isOn); })
      .Function<&UIBehaviour::DestroyChildUI>("DestroyChildUI")
      .Function("AddNewChild",
                [](UIBase& ui, Transform* parent, std::string_view row, std::string_view uiName, LuaFunction done) {
                  // The script's function is wrapped as a callback that takes a Transform, and
                  // moved, since this lambda has no further use for it.
                  ui.AddNewChild(parent, row, uiName, ui.ScriptCallback<Transform&>(std::move(done)));
                });
});

}  // namespace
}  // namespace vostrel
