/*
 * Filters the pointer events of a window's canvas by the raycaster's mode, and equips scene
 * objects to take pointer hits.
 */
#include "ui/windows/raycast_targets.h"

#include "core/scene/engine_ext.h"
#include "core/scene/layer_utility.h"
#include "engine/scene/fields.h"
#include "ui/windows/ui_mgr.h"

namespace vostrel {
namespace {

const ComponentRegistration<Empty4Raycast, UIGraphicRaycaster> kRegistration{"Empty4Raycast", "UIGraphicRaycaster"};

}  // namespace

void UIGraphicRaycaster::Raycast(const PointerEvent& event, std::vector<RaycastHit>& hits) {
  // `NotAnswer` turns away each event, `NotDragging` just those of a pointer in a drag; either way
  // `hits` stays as the caller passed it. Under `NotDragging`, the member's initial mode, a plain
  // press is still tested.
  if (_eventType == EventType::NotAnswer || (_eventType == EventType::NotDragging && event.dragging)) return;
  Raycaster::Raycast(event, hits);
}

bool UIGraphicRaycaster::Covers(const Graphic& graphic, Vector2 screenPoint) const {
  return EngineExt::RectangleContainsScreenPoint(graphic.rectTransform(), screenPoint, UIMgr::scaleFactor());
}

void UIGraphicRaycaster::Fields(FieldList& fields) { fields("eventType", _eventType); }

int GUIHelper::UI_LAYER_MASK() { return LayerUtility::OnlyIncluding({UIDef::ActiveUILayer()}); }

UIGraphicRaycaster* GUIHelper::AddGraphicRaycaster(SceneObject* target) {
  if (IsAbsent(target)) return nullptr;
  auto* raycaster = target->GetOrAddComponent<UIGraphicRaycaster>();
  raycaster->SetBlockingMask(UI_LAYER_MASK());
  return raycaster;
}

void GUIHelper::MakeRaycastTarget(SceneObject& target) {
  // A graphic that is already there is reused whatever its kind, so an `Empty4Raycast` is added
  // just to an object without one.
  Graphic* graphic = target.GetComponent<Graphic>();
  (graphic ? graphic : target.AddComponent<Empty4Raycast>())->SetRaycastTarget(true);
}

}  // namespace vostrel
