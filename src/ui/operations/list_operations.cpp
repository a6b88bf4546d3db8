/*
 * Carries script calls to the list, reel, carousel, scroll and paging widgets of a window. Each
 * function looks up one widget type on the named child and forwards its arguments only when the
 * lookup gives a view; the queries answer false otherwise. Some calls go through `Adopt`, which
 * also hands the window to the view before the real work, and script functions become typed
 * callbacks through the window's `ScriptCallback`. Nothing is kept here between calls.
 */
#include "ui/operations/list_operations.h"

#include <utility>

#include "ui/operations/child_lookup.h"
#include "ui/widgets/carousel_view.h"
#include "ui/widgets/ui_mix_scroll_view.h"
#include "ui/widgets/ui_paging_view.h"
#include "ui/widgets/ui_scroll_rect.h"
#include "ui/widgets/ui_scroll_view.h"
#include "ui/widgets/ui_scroll_view_move.h"

namespace vostrel {
namespace {

/// The view, with the window as its owner from now on.
template <class View>
View* Adopt(UIBehaviour& ui, std::string_view uiName, std::string_view funName) {
  // A failed lookup is passed on as null, so callers must test the result before they use it.
  auto* view = CheckComponent<View>(ui, uiName, funName);
  // Comes before the caller's own call on the view, which can therefore count on the owner being
  // set. A repeated call simply sets the window again.
  if (view) view->SetUI(&ui);
  return view;
}

// Gives the script function the signature (text, int). The recycling list, the mixed list and the
// carousel share it, so a change of these types reaches the scripts of all three.
ItemCallback ForItems(const UIBehaviour& ui, const LuaFunction& function) {
  return ui.ScriptCallback<std::string_view, int>(function);
}

}  // namespace

void UIScrollView_Update(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, int count,
                         std::string itemCfgName, std::string namePrefix, int lineIndex, const LuaFunction& callback) {
  auto* view = Adopt<UIScrollView>(ui, uiName, funName);
  // Both names were taken by value for this call, so they are moved on; neither may be read after
  // this statement.
  if (view)
    view->UpdateScrollView(count, std::move(itemCfgName), std::move(namePrefix), lineIndex, ForItems(ui, callback));
}

// Only looks the view up and does not adopt it: the window is handed over by
// `UIScrollView_Update`.
void UIScrollView_SetLineIndex(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, int lineIndex) {
  auto* view = CheckComponent<UIScrollView>(ui, uiName, funName);
  if (view) view->SetLineIndex(lineIndex);
}

void UIScrollView_SetCallback(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName,
                              const LuaFunction& callback) {
  auto* view = CheckComponent<UIScrollView>(ui, uiName, funName);
  // Passes the item callback alone. Count, names and line are not part of this call.
  if (view) view->SetCallback(ForItems(ui, callback));
}

void UIScrollView_SetValueChangeCallback(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName,
                                         const LuaFunction& callback) {
  auto* view = CheckComponent<UIScrollView>(ui, uiName, funName);
  // The callback has no argument types, so the script learns that the value changed but is not
  // given the new one.
  if (view) view->SetOnValueChngedCallback(ui.ScriptCallback<>(callback));
}

bool UIScrollView_IsLineTopOfBottom(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, int index) {
  auto* view = CheckComponent<UIScrollView>(ui, uiName, funName);
  // False means either that the view is missing or that its own test failed; a script can't tell
  // the two apart from the result.
  return view && view->IsLineTopOfRectBottom(index);
}

void UIScrollView_BeginMove(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, int delayTime,
                            const LuaFunction& checkComplete) {
  // The reel is a `UIScrollViewMove`, a different component type from the `UIScrollView` looked up
  // above, despite the shared prefix of the function names.
  auto* view = Adopt<UIScrollViewMove>(ui, uiName, funName);
  if (view) view->BeginMove(delayTime, ui.ScriptCallback<>(checkComplete));
}

void UIScrollView_SetStopMove(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, int loopTimes,
                              float addSpeedDownTime) {
  // Adopts as `UIScrollView_BeginMove` does, so the owner is set whichever of the two calls comes
  // first.
  auto* view = Adopt<UIScrollViewMove>(ui, uiName, funName);
  if (view) view->SetStopMove(loopTimes, addSpeedDownTime);
}

bool UIScrollView_IsSpeedUpFinish(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName) {
  auto* view = CheckComponent<UIScrollViewMove>(ui, uiName, funName);
  // A missing reel reads as "not finished", so a script that polls for true needs the component to
  // be present.
  return view && view->IsSpeedUpFinish();
}

void SetMixScrollViewTemplate(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName,
                              const std::string& templateName, float height, const LuaFunction& refreshFunc) {
  auto* view = Adopt<UIMixScrollView>(ui, uiName, funName);
  // The refresh function has the same (text, int) shape as the item callback of the recycling
  // list.
  if (view) view->SetItemTemplate(templateName, height, ForItems(ui, refreshFunc));
}

void SetMixScrollViewIndexTemplate(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, int index,
                                   std::string_view templateName) {
  auto* view = Adopt<UIMixScrollView>(ui, uiName, funName);
  if (view) view->SetIndexTemplate(index, templateName);
}

void MixScrollView_Update(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, int count, int lineIndex) {
  auto* view = Adopt<UIMixScrollView>(ui, uiName, funName);
  // Carries only the count and the line. The template, its height and the refresh function reach
  // the view through `SetMixScrollViewTemplate`.
  if (view) view->UpdateScrollView(count, lineIndex);
}

void EnView_Update(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, int count, int startIndex,
                   std::string_view itemCfgName, const LuaFunction& callback) {
  auto* view = Adopt<CarouselView>(ui, uiName, funName);
  // The child's name serves twice: for the lookup above, and as an argument that the carousel
  // itself receives.
  if (view) view->CarouselView_Update(uiName, count, startIndex, itemCfgName, ForItems(ui, callback));
}

void EnView_Move2Next(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, bool isright) {
  auto* view = CheckComponent<CarouselView>(ui, uiName, funName);
  // Takes the same route as a button click on the carousel, with the direction as its only input.
  if (view) view->OnClickBtn(isright);
}

void EnView_SetRectHandler(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName,
                           const LuaFunction& callback) {
  auto* view = CheckComponent<CarouselView>(ui, uiName, funName);
  // Reuses the item shape, so this handler also receives a text and an int.
  if (view) view->SetCarouselRectHandler(ForItems(ui, callback));
}

void EnView_BeginMove(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, int index, bool isCallBack) {
  auto* view = CheckComponent<CarouselView>(ui, uiName, funName);
  if (view) view->BeginMove(index, isCallBack);
}

void SetScrollRectBarValue(UIBehaviour& ui, std::string_view uiName, float value) {
  // There is no `funName` parameter, so a literal goes to the lookup. It differs from this
  // function's name, which matters when searching the log.
  auto* view = CheckComponent<UIScrollRect>(ui, uiName, "SetScrollBarValue");
  if (view) view->SetScrollBarValue(value);
}

void SetScrollRectEnabled(UIBehaviour& ui, std::string_view uiName, bool enabled) {
  // The reported name again differs from the function's own: it lacks the final "d".
  auto* view = CheckComponent<UIScrollRect>(ui, uiName, "SetScrollRectEnable");
  if (view) view->SetEnabled(enabled);
}

void UIPageView_Update(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, int count, int page,
                       std::string itemCfgName, std::string namePrefix, const LuaFunction& callback) {
  auto* view = CheckComponent<UIPagingView>(ui, uiName, funName);
  // The paging view gets its window as an argument of the update, which is why `Adopt` is not
  // used. Its item callback takes a text and three ints, unlike the other lists, so a script
  // function written for one does not fit the other.
  if (view)
    view->UpdateView(&ui, count, page, std::move(itemCfgName), std::move(namePrefix),
                     ui.ScriptCallback<std::string_view, int, int, int>(callback));
}

void UIPageView_SetUpdateRectHandler(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName,
                                     const LuaFunction& handler) {
  auto* view = CheckComponent<UIPagingView>(ui, uiName, funName);
  if (view) view->SetUpdateRectCallback(ui.ScriptCallback<int, int>(handler));
}

void UIPageView_Preload(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, std::string itemCfgName,
                        std::string namePrefix) {
  auto* view = CheckComponent<UIPagingView>(ui, uiName, funName);
  // Passes the window as `UIPageView_Update` does, so preloading does not depend on an earlier
  // update to supply it.
  if (view) view->PreloadItems(&ui, std::move(itemCfgName), std::move(namePrefix));
}

void UIPView_StopMove(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName) {
  auto* view = CheckComponent<UIPagingView>(ui, uiName, funName);
  if (view) view->StopMove();
}

bool UIPView_Move2NextPage(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, bool isRight) {
  auto* view = CheckComponent<UIPagingView>(ui, uiName, funName);
  // The view is asked to move only if it exists; otherwise the answer is false and nothing moves.
  return view && view->Move2NextPage(isRight);
}

}  // namespace vostrel
