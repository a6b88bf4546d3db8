/*
 * Adds the scroll view, mixed scroll view, EnView and page view operations to UIBehaviour. The two
 * update calls that build a list or a set of pages also get a shorter script form, a lambda that
 * fills in one text argument and passes the rest to the full function.
 */
#include "engine/lua/lua_binder.h"
#include "ui/operations/list_operations.h"
#include "ui/windows/ui_behaviour.h"

namespace vostrel {
namespace {

const LuaBinding kBinding([](LuaBinder& lua) {
  // The two forms of UIScrollView_Update part after itemCfgName, where the full one expects
  // another text and the short one a line index. For UIPageView_Update the short form has the
  // callback in that place.
  lua.Class<UIBehaviour, UIBase>("UIBehaviour")
      .Method<&UIScrollView_Update>("UIScrollView_Update")
      .Method("UIScrollView_Update",
              [](UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, int count, std::string itemCfgName,
                 int lineIndex, const LuaFunction& callback) {
                // A script call with ("list", 20, "item", 3, f) arrives here with count 20 and
                // lineIndex 3, and the second text is put in before the 3. itemCfgName is the
                // lambda's own copy, so it can be moved.
                UIScrollView_Update(ui, funName, uiName, count, std::move(itemCfgName), "", lineIndex, callback);
              })
      .Method<&UIScrollView_SetLineIndex>("UIScrollView_SetLineIndex")
      .Method<&UIScrollView_SetCallback>("UIScrollView_SetCallback")
      .Method<&UIScrollView_SetValueChangeCallback>("UIScrollView_SetValueChangeCallback")
      .Method<&UIScrollView_IsLineTopOfBottom>("UIScrollView_IsLineTopOfBottom")
      .Method<&UIScrollView_BeginMove>("UIScrollView_BeginMove")
      .Method<&UIScrollView_SetStopMove>("UIScrollView_SetStopMove")
      .Method<&UIScrollView_IsSpeedUpFinish>("UIScrollView_IsSpeedUpFinish")
      .Method<&SetMixScrollViewTemplate>("SetMixScrollViewTemplate")
      .Method<&SetMixScrollViewIndexTemplate>("SetMixScrollViewIndexTemplate")
      .Method<&MixScrollView_Update>("MixScrollView_Update")
      .Method<&EnView_Update>("EnView_Update")
      .Method<&EnView_Move2Next>("EnView_Move2Next")
      .Method<&EnView_SetRectHandler>("EnView_SetRectHandler")
      .Method<&EnView_BeginMove>("EnView_BeginMove")
      .Method<&SetScrollRectBarValue>("SetScrollRectBarValue")
      .Method<&SetScrollRectEnabled>("SetScrollRectEnabled")
      .Method<&UIPageView_Update>("UIPageView_Update")
      .Method("UIPageView_Update",
              [](UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, int count, int page,
                 std::string itemCfgName, const LuaFunction& callback) {
                // Here page comes before itemCfgName, so ("pages", 5, 0, "item", f) means count 5
                // and page 0.
                UIPageView_Update(ui, funName, uiName, count, page, std::move(itemCfgName), "", callback);
              })
      .Method<&UIPageView_SetUpdateRectHandler>("UIPageView_SetUpdateRectHandler")
      .Method<&UIPageView_Preload>("UIPageView_Preload")
      .Method<&UIPView_StopMove>("UIPView_StopMove")
      .Method<&UIPView_Move2NextPage>("UIPView_Move2NextPage");
});

}  // namespace
}  // namespace vostrel
