/*
 * Takes the sorting layer and order from the window at the start, then again whenever the window
 * reports a new order. Without a window it does nothing.
 */
#include "ui/widgets/ui_auto_sorting.h"

#include "engine/canvas/canvas.h"
#include "engine/scene/fields.h"
#include "ui/windows/raycast_targets.h"
#include "ui/windows/ui_behaviour.h"

namespace vostrel {
namespace {

const ComponentRegistration<UIAutoSorting> kRegistration{"UIAutoSorting"};

}  // namespace

int UIAutoSorting::OrderOver(const UIBehaviour& window, int offset) const {
  // Window order 100, `overlayOrder` 1 and offset 2 give 103. The sum is made in 64 bits and then
  // narrowed.
  return static_cast<int>(int64_t{window.GetSortingOrder()} + overlayOrder + offset);
}

void UIAutoSorting::Fields(FieldList& fields) {
  fields("overlayOrder", overlayOrder);
  fields("eventType", eventType);
}

void UIAutoSorting::OnStart() {
  if (!ui()) return;
  ui()->onOrderChanged.Add({this, &UIAutoSorting::_UpdateSorting});
  // The subscription reports only later changes, so the first order is set here.
  _UpdateSorting();
  if (eventType != UIRaycastMode::NotAnswer) GUIHelper::AddGraphicRaycaster(object())->SetEventType(eventType);
}

void UIAutoSorting::_UpdateSorting() {
  if (!ui()) return;
  Canvas& canvas = *object()->GetOrAddComponent<Canvas>();
  canvas.SetOverrideSorting(true);
  canvas.SetSortingLayerName(ui()->GetSortingLayer());
  canvas.SetSortingOrder(OrderOver(*ui()));
}

}  // namespace vostrel
