#include "core/engine_ext.h"
#include "engine/lua/lua_binder.h"
#include "ui/operations/geometry_operations.h"
#include "ui/ui_behaviour.h"

namespace vostrel {
namespace {

using Name = std::string_view;

void BindEvents(LuaBinder& lua) {
  lua.Class<UIEventBase, Component>("UIEventBase").Method<&UIEventBase::IsRespondClickEvents>("IsRespondClickEvents");

  lua.Class<UIEventHandler>("UIEventHandler")
      .Constructor<UIEventHandler>()
      .Constructor<UIEventHandler>("_CreateUIEventHandler")
      .Field<&UIEventHandler::eventType>("eventType")
      .Field<&UIEventHandler::fromName>("fromName")
      .Field<&UIEventHandler::isPress>("isPress")
      .Field<&UIEventHandler::uiName>("uiName")
      .Field<&UIEventHandler::toName>("toName")
      .Field<&UIEventHandler::url>("url");
}

/// An operation's first text is the name of its child. A member without one answers without a word.
void OnDeadWindow(std::string_view /*member*/, LuaArgs args) {
  for (int i = 0; i < args.size(); ++i) {
    if (args.type(i) == LuaType::String) return UIBase::ReportDestroyed(args.Get<Name>(i));
  }
}

void BindWindow(LuaBinder& lua) {
  lua.Class<UIBase, UIEventBase>("UIBase")
      .WhenDead(&OnDeadWindow)
      .Function("OnOrderUpdatedHook", [](Action hook) { return hook; })
      .Property<&UIBase::uiName>("uiName")
      .Property<&UIBase::uiResName>("uiResName")
      .Property<&UIBase::uiClass>("uiClass")
      .Property<&UIBase::rootPath, &UIBase::SetRootPath>("rootPath")
      .Field<&UIBase::onOrderUpdated>("onOrderUpdated")
      .Method<&UIBase::SetActive>("SetActive")
      .Method<&UIBase::IsActive>("IsActive")
      .Method<&UIBase::IsActiveSelf>("IsActiveSelf")
      .Method<&UIBase::IsActiveInHierarchy>("IsActiveInHierarchy")
      .Method<&UIBase::IsTemporaryHide>("IsTemporaryHide")
      .Method<&UIBase::BeginDestroy>("BeginDestroy")
      .Method<&UIBase::GetSortingLayer>("GetSortingLayer")
      .Method<&UIBase::GetSortingOrder>("GetSortingOrder")
      .Method<&UIBase::SetMask>("SetMask")
      .Method<&UIBase::RemoveMask>("RemoveMask")
      .Method<&UIBase::HasChildUI>("HasChildUI")
      .Method<Overload<Transform*(Name, Name, Name)>(&UIBase::AddNewChildNow)>("AddNewChildNow")
      .Method<&UIBase::DestroyUIElement>("DestroyUIElement")
      .Method("RegisterEvent", [](UIBase& ui, int evType, Name uiName) { ui.RegisterEvent(evType, uiName); })
      .Method("RemoveEvent", [](UIBase& ui, int evType, Name uiName) { ui.RemoveEvent(evType, uiName); })
      .Method<Overload<void(Name)>(&UIBase::CancelDragDrop)>("CancelDragDrop");

  lua.Class<UIBehaviour, UIBase>("UIBehaviour")
      .Method<Overload<void(float, bool, bool)>(&UIBehaviour::SetMask)>("SetMask")
      .Method<&UIBehaviour::SetMaskCloseFunc>("SetMaskCloseFunc");
}

// An operation that takes a vector takes its numbers too.
template <auto kOperation>
void WithXY(UIBase& ui, Name uiName, float x, float y) {
  kOperation(ui, uiName, {x, y});
}

template <auto kOperation>
void BindXYZ(LuaClass& window, const char* name) {
  window.Method<kOperation>(name).Method(name, [](UIBase& ui, Name uiName, float x, float y, float z) {
    kOperation(ui, uiName, {x, y, z});
  });
}

void BindGeometry(LuaBinder& lua) {
  LuaClass window = lua.Class<UIBase, UIEventBase>("UIBase");
  window.Method("GetRectWidth", [](UIBase& ui) { return ui.rectTransform()->rect().width; })
      .Method("GetRectHeight", [](UIBase& ui) { return ui.rectTransform()->rect().height; })
      .Method<&GetRectWidth>("GetRectWidth")
      .Method<&GetRectHeight>("GetRectHeight")
      .Method<&GetRectSize>("GetRectSize")
      .Method<&GetSizeDelta>("GetSizeDelta")
      .Method<&GetSizeDeltaX>("GetSizeDeltaX")
      .Method<&GetSizeDeltaY>("GetSizeDeltaY")
      .Method<&SetSizeDelta>("SetSizeDelta")
      .Method<&WithXY<&SetSizeDelta>>("SetSizeDelta")
      .Method<&SetSizeDeltaX>("SetSizeDeltaX")
      .Method<&SetSizeDeltaY>("SetSizeDeltaY")
      .Method<&ScaleSizeDelta>("ScaleSizeDelta")
      .Method<&AddSizeDelta>("AddSizeDelta")
      .Method<&SetOffsetTop>("SetOffsetTop")
      .Method<&SetOffsetBottom>("SetOffsetBottom")
      .Method<&SetWidthWithCurrentAnchors>("SetWidthWithCurrentAnchors")
      .Method<&SetHeightWithCurrentAnchors>("SetHeightWithCurrentAnchors")
      .Method<&GetAnchoredPosition>("GetAnchoredPosition")
      .Method<&GetAnchoredPosition3D>("GetAnchoredPosition3D")
      .Method<&SetAnchoredPosition>("SetAnchoredPosition")
      .Method<&WithXY<&SetAnchoredPosition>>("SetAnchoredPosition")
      .Method<&SetAnchoredPositionX>("SetAnchoredPositionX")
      .Method<&SetAnchoredPositionY>("SetAnchoredPositionY")
      .Method<&GetPosition>("GetPosition")
      .Method<&GetLocalPosition>("GetLocalPosition")
      .Method<&SetLocalPositionX>("SetLocalPositionX")
      .Method<&SetPositionForTarget>("SetPositionForTarget")
      .Method<&GetUIPosByWorld>("GetUIPosByWorld")
      .Method("GetUIPosByWorld",
              [](UIBase& ui, float x, float y, float z) {
                return GetUIPosByWorld(ui, {x, y, z});
              })
      .Method<&InverseTransformPoint2UIRoot>("InverseTransformPoint2UIRoot")
      .Method<&InverseTransformCenterPoint2UIRoot>("InverseTransformCenterPoint2UIRoot")
      .Method<&InverseTransformPoint2AnotherUI>("InverseTransformPoint2AnotherUI")
      .Method<&GetInverseTransformPointAssignTier>("GetInverseTransformPointAssignTier")
      .Method("GetInverseTransformPointAssignTier",
              [](UIBase& ui, Name target, Name source, float x, float y, float z) {
                return GetInverseTransformPointAssignTier(ui, target, source, {x, y, z});
              })
      .Method<&SetParent>("SetParent")
      .Method<&SetAsFirstSibling>("SetAsFirstSibling")
      .Method<&SetAsLastSibling>("SetAsLastSibling")
      .Method<&SetSiblingIndex>("SetSiblingIndex")
      .Method<&GetSibingIndexName>("GetSibingIndexName")
      .Method<&HideChilds>("HideChilds")
      .Method<&ShowChilds>("ShowChilds")
      .Method("HideChilds", [](UIBase& ui) { EngineExt::HideChilds(ui.transform()); })
      .Method("ShowChilds", [](UIBase& ui) { EngineExt::ShowChilds(ui.transform()); });
  BindXYZ<&SetAnchoredPosition3D>(window, "SetAnchoredPosition3D");
  BindXYZ<&SetPosition>(window, "SetPosition");
  BindXYZ<&SetLocalPosition>(window, "SetLocalPosition");
  BindXYZ<&AddLocalPosition>(window, "AddLocalPosition");
  BindXYZ<&SetRotation>(window, "SetRotation");
  BindXYZ<&SetLocalRotation>(window, "SetLocalRotation");
  BindXYZ<&SetScale>(window, "SetScale");
  BindXYZ<&SetLocalScale>(window, "SetLocalScale");
  BindXYZ<&SetUIPosByWorld>(window, "SetUIPosByWorld");
}

const LuaBinding kEvents(&BindEvents);
const LuaBinding kWindow(&BindWindow);
const LuaBinding kGeometry(&BindGeometry);

}  // namespace
}  // namespace vostrel
