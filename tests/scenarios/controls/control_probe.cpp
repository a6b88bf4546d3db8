// Reaches what only native code can do with the tips, the drag sources and the preview agent.

#include "engine/loop/time.h"
#include "engine/lua/lua_binder.h"
#include "engine/render/renderer.h"
#include "ui/events/ui_drag_drop_item.h"
#include "ui/operations/child_lookup.h"
#include "ui/preview/ui_preview_agent.h"
#include "ui/widgets/ui_tips.h"
#include "world/entity/entity.h"
#include "world/entity/entity_mgr.h"

namespace vostrel {
namespace {

template <class T>
T& Widget(UIBase& ui, std::string_view uiName) {
  // A failed lookup becomes a LuaError here, so the bindings below can use the reference without a
  // test of their own.
  T* widget = CheckComponent<T>(ui, uiName, "ControlProbe");
  if (!widget) throw LuaError("no such widget");
  return *widget;
}

const LuaBinding kBinding([](LuaBinder& lua) {
  // AddTip passes 0 for the arguments a scenario has no say in; the script chooses only the text,
  // the seconds and the count.
  lua.Class("ControlProbe")
      .Function<&Time::SetTimeScale>("SetTimeScale")
      .Function("AddTip", [](UIBase& ui, std::string_view uiName, std::string_view text, float seconds,
                             int count) { Widget<UITipsBase>(ui, uiName).AddTip(0, text, 0, 0, seconds, count); })
      .Function("OnTipsDone", [](UIBase& ui, std::string_view uiName,
                                 Action done) { Widget<UITipsBase>(ui, uiName).SetOnComplete(std::move(done)); })
      .Function("PressWithoutRelease",
                [](UIBase& ui, std::string_view uiName) { Widget<UIDragDropItem>(ui, uiName).OnPointerDown({}); })
      .Function("ShowInAgent",
                [](UIBase& ui, std::string_view uiName, int rid) {
                  auto& agent = Widget<UIPreviewAgent>(ui, uiName);
                  // The lookup's result goes on as it is. HasEntity below tells a script
                  // beforehand whether the id has an entity.
                  agent.SetPreview(EntityMgr::Instance()[rid]);
                  agent.ShowHero();
                })
      .Function("HasEntity", [](int rid) { return EntityMgr::Instance()[rid] != nullptr; })
      .Function("SortingBelow", [](Transform& top) {
        const auto* renderer = top.object()->GetComponentInChildren<Renderer>();
        // Layer name and order are joined by a space, so a renderer on layer "UI" with order 12
        // reads as "UI 12". An empty string means that no renderer was found at or below the
        // transform.
        return renderer ? renderer->sortingLayerName() + " " + std::to_string(renderer->sortingOrder()) : "";
      });
});

}  // namespace
}  // namespace vostrel
