/*
 * Exposes window creation, showing, hiding and root size queries as functions of UIMgr, and two
 * general helpers as functions of UIHelper. Both are bound without a C++ type, so scripts call
 * them on the class and need no object.
 */
#include "engine/lua/lua_binder.h"
#include "ui/windows/ui_behaviour.h"
#include "ui/windows/ui_helper.h"
#include "ui/windows/ui_mgr.h"

namespace vostrel {
namespace {

const LuaBinding kBinding([](LuaBinder& lua) {
  lua.Class("UIMgr")
      .Function<&UIMgr::CreateUI>("CreateUI", true)
      .Function<&UIMgr::CreateChildUI>("CreateChildUI")
      .Function<&UIMgr::ShowUI>("ShowUI")
      .Function<&UIMgr::HideUI>("HideUI", false)
      .Function<&UIMgr::DestroyUI>("DestroyUI")
      .Function<&UIMgr::RemoveFromScreen>("RemoveFromScreen")
      .Function<&UIMgr::MoveToScreen>("MoveToScreen")
      .Function<&UIMgr::GetRootWidth>("GetRootWidth")
      .Function<&UIMgr::GetRootHeight>("GetRootHeight")
      .Function<&UIMgr::GetUIRootSize>("GetUIRootSize")
      .Function<&UIMgr::IsUILastClickScreenLeft>("IsUILastClickScreenLeft");

  // FormatStr takes the pattern first and gathers whatever follows into LuaArgs, so the number of
  // values is open.
  lua.Class("UIHelper")
      .Function("FormatStr", [](std::string_view str, LuaArgs args) { return args.Format(str); })
      .Function<&UIHelper::OpenUrl>("OpenUrl");
});

}  // namespace
}  // namespace vostrel
