/*
 * Keeps one panel per UI layer type and stacks windows inside it by a rising order. UILayerMgr
 * finds the panel through the window's current sorting layer and forwards the call to it. Init has
 * to run first, because until then a lookup throws for any name. Showing or reordering a window
 * affects just those that AddUI has put in the panel.
 */
#include "ui/windows/ui_layer_mgr.h"

#include <algorithm>
#include <stdexcept>

#include "core/scene/engine_ext.h"
#include "engine/base/format.h"
#include "engine/base/immortal.h"
#include "engine/canvas/canvas.h"
#include "ui/windows/ui_base.h"
#include "ui/windows/ui_depth.h"
#include "ui/windows/ui_mgr.h"

namespace vostrel {
namespace {

struct Panels {
  std::vector<UILayer> layers;
};

std::vector<UILayer>& AllLayers() { return Immortal<Panels>().layers; }

UILayer& LayerOf(const UIBase& ui) { return UILayerMgr::GetLayer(ui.GetSortingLayer()); }

RectTransform& CreatePanel(std::string_view name, Transform* root) {
  SceneObject* panel = SceneObject::CreateRect(std::string(name), root);
  panel->rectTransform()->FillParent();
  auto* canvas = panel->AddComponent<Canvas>();
  canvas->SetOverrideSorting(true);
  // The panel's name doubles as the name of its sorting layer, so the two must match.
  canvas->SetSortingLayerName(name);
  return *panel->rectTransform();
}

}  // namespace

UILayer::UILayer(std::string_view layer, RectTransform& panel)
    : _layer(layer), _currentOrder(panel.childCount()), _rectTransform(&panel) {}

bool UILayer::_Holds(const UIBase& ui) const { return std::find(_uis.begin(), _uis.end(), &ui) != _uis.end(); }

void UILayer::AddUI(UIBase& ui) {
  if (_Holds(ui)) return;
  _uis.emplace_back(&ui);
  AddChild(ui.transform(), false);
}

void UILayer::ChangeLayer(UIBase& ui) {
  if (_Holds(ui)) return;
  // The window must be in the list before UpdateUIOrder, which ignores strangers.
  AddUI(ui);
  ui.uiDepth().SetSortingLayer(_layer);
  UpdateUIOrder(ui);
}

void UILayer::RemoveUI(UIBase& ui) {
  // Entries of windows that have since been destroyed are dropped in the same pass.
  std::erase_if(_uis, [&](const Weak<UIBase>& other) { return !other || other == &ui; });
}

void UILayer::ShowUI(UIBase& ui, int x, int y) {
  if (!_Holds(ui)) return;
  ui.SetUIPos(x, y);
  ui.SetActive(true);
  UpdateUIOrder(ui);
}

void UILayer::UpdateUIOrder(UIBase& ui) {
  if (!_Holds(ui)) return;
  // Climbs on each call, even for the window already on top. From 0, two windows get one and two
  // units, and raising the first again gives it three.
  _currentOrder += UIDef::LayerUnit;
  // The counter is 64 bits wide and may pass the limit; windows beyond it then share
  // MaxSortingOrder.
  ui.UpdateMainUIOrder(static_cast<int>(std::min<int64_t>(_currentOrder, UIDef::MaxSortingOrder)));
}

void UILayer::RemoveUIOrder(int order) {
  // With orders of one, two and three units, removing three steps the counter back to two, while
  // removing two changes nothing.
  if (order == _currentOrder) _currentOrder -= UIDef::LayerUnit;
}

void UILayer::AddChild(Transform* child, bool worldPositionStays) const {
  if (!IsAbsent(child)) child->SetParent(rectTransform(), KeepFor(worldPositionStays));
}

Vector3 UILayer::GetCurrentMousePosInRectangle(Vector2 screenPos) const {
  // A destroyed panel gives the zero vector here, not an empty result as in
  // ScreenPointToLocalPointInRectangle.
  if (!_rectTransform) return {};
  return WithZ(EngineExt::ScreenPointToLocalPoint(rectTransform(), screenPos, UIMgr::scaleFactor()), 0);
}

std::optional<Vector2> UILayer::ScreenPointToLocalPointInRectangle(Vector2 screenPos) const {
  return _rectTransform ? ScreenToLocal(rectTransform(), screenPos) : std::nullopt;
}

void UILayerMgr::Init(Transform* root) {
  // A second set of panels would never be found, since GetLayer returns the first match by name.
  if (!AllLayers().empty()) return;
  for (const EnumEntry& type : EnumEntries<UILayerType>())
    AllLayers().emplace_back(type.name(), CreatePanel(type.name(), root));
}

UILayer& UILayerMgr::GetLayer(UILayerType type) { return GetLayer(EnumName(type)); }

UILayer& UILayerMgr::GetLayer(std::string_view name) {
  for (UILayer& layer : AllLayers()) {
    if (layer.layerName() == name) return layer;
  }
  throw std::out_of_range(Format("There is no UI layer \"{0}\".", name));
}

void UILayerMgr::AddUI(UIBase& ui) { LayerOf(ui).AddUI(ui); }
void UILayerMgr::RemoveUI(UIBase& ui) { LayerOf(ui).RemoveUI(ui); }
void UILayerMgr::ShowUI(UIBase& ui, int x, int y) { LayerOf(ui).ShowUI(ui, x, y); }
void UILayerMgr::UpdateUIOrder(UIBase& ui) { LayerOf(ui).UpdateUIOrder(ui); }
// Reads the order from the window, so it must still carry the one that its panel gave out.
void UILayerMgr::RemoveUIOrder(UIBase& ui) { LayerOf(ui).RemoveUIOrder(ui.GetSortingOrder()); }

}  // namespace vostrel
