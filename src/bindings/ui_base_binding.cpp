/*
 * Describes the window class chain to Lua: Component, UIEventBase, UIBase, UIBehaviour, along with
 * the event record handed to handlers. Three functions fill in the binder, and the static
 * LuaBinding objects at the end register them. UIBase is opened twice, first for state, children
 * and events and then for layout, so its full script interface is the sum of both. Calls on a
 * window that is already destroyed end up in OnDeadWindow, which reports the child concerned
 * instead of raising an error.
 */
#include "core/scene/engine_ext.h"
#include "engine/lua/lua_binder.h"
#include "ui/operations/geometry_operations.h"
#include "ui/windows/ui_behaviour.h"

namespace vostrel {
namespace {

using Name = std::string_view;

// UIEventBase is described here because UIBase names it as its base. UIEventHandler has two script
// names for the same default construction, its class name and _CreateUIEventHandler, and its
// fields are open to scripts directly.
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
  // Stops at the first text, so the arguments (5, "title", "x") report "title" and nothing else.
  // The type is compared exactly, so a number is passed over even though Lua could turn it into a
  // text. With no text among the arguments the loop runs out and nothing is reported.
  for (int i = 0; i < args.size(); ++i) {
    if (args.type(i) == LuaType::String) return UIBase::ReportDestroyed(args.Get<Name>(i));
  }
}

void BindWindow(LuaBinder& lua) {
  // uiName, uiResName and uiClass are given a getter alone, while rootPath also has a setter.
  // OnOrderUpdatedHook returns the Action it was given, so a script can turn its function into the
  // type that onOrderUpdated holds. The lambdas for RegisterEvent and RemoveEvent fix the script
  // form to an event type and a name.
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

  // This SetMask takes (float, bool, bool) and is registered on the derived class under the same
  // name as the one bound for UIBase.
  lua.Class<UIBehaviour, UIBase>("UIBehaviour")
      .Method<Overload<void(float, bool, bool)>(&UIBehaviour::SetMask)>("SetMask")
      .Method<&UIBehaviour::SetMaskCloseFunc>("SetMaskCloseFunc");
}

void BindGeometry(LuaBinder& lua) {
  // GetRectWidth, GetRectHeight, HideChilds and ShowChilds are each registered twice. The lambda
  // form takes no further argument and works on the window's own transform, and the other form is
  // the free function of that name. Both registrations are needed for scripts to keep both ways of
  // calling.
  lua.Class<UIBase, UIEventBase>("UIBase")
      .Method("GetRectWidth", [](UIBase& ui) { return ui.rectTransform()->rect().width; })
      .Method("GetRectHeight", [](UIBase& ui) { return ui.rectTransform()->rect().height; })
      .Method<&GetRectWidth>("GetRectWidth")
      .Method<&GetRectHeight>("GetRectHeight")
      .Method<&GetRectSize>("GetRectSize")
      .Method<&GetSizeDelta>("GetSizeDelta")
      .Method<&GetSizeDeltaX>("GetSizeDeltaX")
      .Method<&GetSizeDeltaY>("GetSizeDeltaY")
      .VectorMethod<&SetSizeDelta>("SetSizeDelta")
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
      .VectorMethod<&SetAnchoredPosition>("SetAnchoredPosition")
      .Method<&SetAnchoredPositionX>("SetAnchoredPositionX")
      .Method<&SetAnchoredPositionY>("SetAnchoredPositionY")
      .Method<&GetPosition>("GetPosition")
      .Method<&GetLocalPosition>("GetLocalPosition")
      .Method<&SetLocalPositionX>("SetLocalPositionX")
      .Method<&SetPositionForTarget>("SetPositionForTarget")
      .VectorMethod<&GetUIPosByWorld>("GetUIPosByWorld")
      .Method<&InverseTransformPoint2UIRoot>("InverseTransformPoint2UIRoot")
      .Method<&InverseTransformCenterPoint2UIRoot>("InverseTransformCenterPoint2UIRoot")
      .Method<&InverseTransformPoint2AnotherUI>("InverseTransformPoint2AnotherUI")
      .VectorMethod<&GetInverseTransformPointAssignTier>("GetInverseTransformPointAssignTier")
      .Method<&SetParent>("SetParent")
      .Method<&SetAsFirstSibling>("SetAsFirstSibling")
      .Method<&SetAsLastSibling>("SetAsLastSibling")
      .Method<&SetSiblingIndex>("SetSiblingIndex")
      .Method<&GetSibingIndexName>("GetSibingIndexName")
      .Method<&HideChilds>("HideChilds")
      .Method<&ShowChilds>("ShowChilds")
      .Method("HideChilds", [](UIBase& ui) { EngineExt::HideChilds(ui.transform()); })
      .Method("ShowChilds", [](UIBase& ui) { EngineExt::ShowChilds(ui.transform()); })
      .VectorMethod<&SetAnchoredPosition3D>("SetAnchoredPosition3D")
      .VectorMethod<&SetPosition>("SetPosition")
      .VectorMethod<&SetLocalPosition>("SetLocalPosition")
      .VectorMethod<&AddLocalPosition>("AddLocalPosition")
      .VectorMethod<&SetRotation>("SetRotation")
      .VectorMethod<&SetLocalRotation>("SetLocalRotation")
      .VectorMethod<&SetScale>("SetScale")
      .VectorMethod<&SetLocalScale>("SetLocalScale")
      .VectorMethod<&SetUIPosByWorld>("SetUIPosByWorld");
}

// Objects in one source file are constructed in the order they are defined, so the events come
// before the window class that derives from them, and geometry comes last. C++ gives no such order
// between source files, so a binding elsewhere must not count on these having been constructed
// first.
const LuaBinding kEvents(&BindEvents);
const LuaBinding kWindow(&BindWindow);
const LuaBinding kGeometry(&BindGeometry);

}  // namespace
}  // namespace vostrel
