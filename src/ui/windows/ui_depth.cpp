/*
 * Stores a window's sorting and raycast settings and passes them on to the canvas and the
 * raycaster. Sorting set before OnStart is just remembered, since there is no canvas yet; OnStart
 * finds the canvas and applies it all.
 */
#include "ui/windows/ui_depth.h"

#include "engine/canvas/canvas.h"
#include "engine/render/sorting.h"
#include "ui/windows/raycast_targets.h"

namespace vostrel {
namespace {

const ComponentRegistration<UIDepth> kRegistration{"UIDepth"};

}  // namespace

void UIDepth::SetSortingLayer(std::string_view layer) {
  if (layer == _layerName) return;
  _layerName = layer;
  _layerVal = SortingLayer::Find(layer);
  _ApplySorting();
}

void UIDepth::SetSortingOrder(int order) {
  if (order == _setOrder) return;
  _setOrder = order;
  _ApplySorting();
}

// Has no early return for an unchanged value, because OnStart passes the current one to push the
// stored sorting to the canvas.
void UIDepth::SetOverrideSorting(bool isOverride) {
  _isOverrideSorting = isOverride;
  if (_canvas) _canvas->SetOverrideSorting(isOverride);
  _ApplySorting();
}

void UIDepth::SetEventType(UIRaycastMode type) {
  _eventType = type;
  if (!_raycaster && type != UIRaycastMode::NotAnswer) _raycaster = GUIHelper::AddGraphicRaycaster(object());
  RestartRayCaster();
}

void UIDepth::StopRayCaster() {
  // Leaves _eventType alone, which is what lets RestartRayCaster bring the mode back.
  if (_raycaster) _raycaster->SetEventType(UIRaycastMode::NotAnswer);
}

void UIDepth::RestartRayCaster() {
  if (_raycaster) _raycaster->SetEventType(_eventType);
}

void UIDepth::OnStart() {
  _canvas = object()->GetComponent<Canvas>();
  SetOverrideSorting(_isOverrideSorting);
}

void UIDepth::_ApplySorting() const {
  // With the override off, layer and order are kept but not written; switching it on writes them.
  if (!_canvas || !_isOverrideSorting) return;
  _canvas->SetSortingLayerName(_layerName);
  _canvas->SetSortingOrder(_setOrder);
}

}  // namespace vostrel
