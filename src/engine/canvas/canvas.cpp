#include "engine/canvas/canvas.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/base/immortal.h"
#include "engine/canvas/canvas_pass.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/lookup.h"
#include "engine/canvas/masks.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/fields.h"

namespace vostrel {
namespace {

const ComponentRegistration<Canvas, ScreenScaler> kRegistration{"Canvas", "ScreenScaler"};

struct Roots {
  std::vector<Weak<Canvas>> enabled;
};

std::vector<Weak<Canvas>>& EnabledRoots() { return Immortal<Roots>().enabled; }

}  // namespace

Canvas* Canvas::Around(const Transform* transform) {
  return transform != nullptr ? transform->object()->GetComponentInParent<Canvas>() : nullptr;
}

Canvas* Canvas::parentCanvas() const { return Around(transform()->parent()); }

bool Canvas::isRoot() const { return parentCanvas() == nullptr; }

const Canvas& Canvas::root() const {
  const Canvas* parent = parentCanvas();
  return parent != nullptr ? parent->root() : *this;
}

const Canvas& Canvas::sortingCanvas() const {
  const Canvas* parent = _overrideSorting ? nullptr : parentCanvas();
  return parent != nullptr ? parent->sortingCanvas() : *this;
}

SortingKey Canvas::sortingKey() const {
  const Canvas& sorting = sortingCanvas();
  return SortingKey::Of(sorting._sortingLayer, sorting._sortingOrder);
}

Camera* Canvas::camera() const { return root()._camera.get(); }

void Canvas::SetCamera(Camera* camera) {
  _camera = camera;
  FitToScreen();
}

void Canvas::SetOverrideSorting(bool overrideSorting) {
  if (_overrideSorting == overrideSorting) return;
  _overrideSorting = overrideSorting;
  Restructure();
  Graphic::MarkBelow(transform(), Graphic::kAncestry);
}

float Canvas::scaleFactor() const {
  const auto* scaler = EnabledOn<ScreenScaler>(root().transform());
  return scaler != nullptr ? scaler->scaleFactor() : 1;
}

float Canvas::worldUnitsPerPixel() const {
  const Camera* viewer = camera();
  return 2 * (viewer != nullptr ? viewer->orthographicSize() : 1) / Screen::size().y;
}

Vector2 Canvas::ScreenToWorld(Vector2 screenPoint) const {
  return (screenPoint - Screen::size() / 2) * worldUnitsPerPixel();
}

void Canvas::FitToScreen() {
  if (!isRoot() || (!_camera && EnabledOn<ScreenScaler>(transform()) == nullptr)) return;
  const float factor = scaleFactor();
  const float scale = worldUnitsPerPixel() * factor;
  RectTransform* rect = rectTransform();
  rect->SetPivot({0.5f, 0.5f});
  rect->SetSizeDelta(Screen::size() / factor);
  rect->SetLocalPosition({0, 0, 0});
  rect->SetLocalScale({scale, scale, scale});
  // Meshes may be made for the size of a pixel, as those of texts are.
  if (std::exchange(_fittedScaleFactor, factor) != factor) Graphic::MarkBelow(rect, Graphic::kVertices);
}

void Canvas::FitRoots() {
  std::vector<Weak<Canvas>>& roots = EnabledRoots();
  for (size_t i = 0; i < roots.size(); ++i) {
    if (Canvas* canvas = roots[i].get()) canvas->FitToScreen();
  }
}

void Canvas::MarkOrderDirtyAround(const Transform* transform) {
  Canvas* canvas = Around(transform);
  while (canvas != nullptr && !canvas->sortsItself()) canvas = canvas->parentCanvas();
  if (canvas != nullptr) canvas->MarkOrderDirty();
}

void Canvas::MarkOrderDirty() {
  if (_isOrderDirty) return;
  _isOrderDirty = true;
  CanvasPass::Enqueue(*this);
}

void Canvas::Restructure() {
  MarkOrderDirty();
  if (_drawnBy) _drawnBy->MarkOrderDirty();
  MarkOrderDirtyAround(transform()->parent());
  std::erase_if(EnabledRoots(), [this](const Weak<Canvas>& root) { return root.get() == this || !root; });
  if (isActiveAndEnabled() && isRoot()) EnabledRoots().emplace_back(this);
  SetDrawn(isActiveAndEnabled() && sortsItself());
}

void Canvas::ClearOrder() {
  for (const DrawItem& item : _drawItems) {
    if (Graphic* graphic = item.graphic.get()) graphic->_depth = -1;
  }
  for (const Weak<Canvas>& member : _members) {
    if (member) member->_graphics.clear();
  }
  _drawItems.clear();
  _members.clear();
}

void Canvas::BuildOrder() {
  _isOrderDirty = false;
  if (isActiveAndEnabled() && sortsItself()) Collect(transform(), this, 0);
}

void Canvas::Collect(const Transform* transform, Canvas* owner, std::uint8_t maskDepth) {
  if (!transform->object()->activeSelf()) return;
  if (auto* canvas = transform->object()->GetComponent<Canvas>()) {
    if (canvas != this && (canvas->_overrideSorting || !canvas->enabled())) return;
    owner = canvas;
    canvas->_drawnBy = this;
    _members.emplace_back(canvas);
  }

  Graphic* graphic = EnabledOn<Graphic>(transform);
  const StencilMask* mask = nullptr;
  if (graphic != nullptr) {
    if (maskDepth < std::numeric_limits<std::uint8_t>::max()) mask = EnabledOn<StencilMask>(transform);
    if (mask != nullptr) {
      Adopt(*graphic, *owner, {graphic, MaskOp::Push, maskDepth, mask->showsGraphic()});
    } else {
      Adopt(*graphic, *owner, {graphic, MaskOp::None, graphic->maskable() ? maskDepth : std::uint8_t{0}, true});
    }
  }
  const auto childDepth = static_cast<std::uint8_t>(mask != nullptr ? maskDepth + 1 : maskDepth);
  for (const Transform* child : transform->children()) Collect(child, owner, childDepth);
  if (mask != nullptr) _drawItems.push_back({graphic, MaskOp::Pop, maskDepth, false});
}

void Canvas::Adopt(Graphic& graphic, Canvas& owner, DrawItem item) {
  graphic._depth = static_cast<int>(_drawItems.size());
  if (!graphic._drawnBy) graphic.MarkVerticesDirty();
  graphic._drawnBy = this;
  owner._graphics.push_back(item.graphic);
  _drawItems.push_back(item);
}

std::optional<DrawPlace> Canvas::PlaceFor(const Camera& camera) const {
  const Canvas& top = root();
  if (!top.enabled() || top._camera.get() != &camera || !camera.Sees(top.object()->layer())) return std::nullopt;
  return DrawPlace{sortingKey(), DrawPlace::Kind::Overlay, transform()};
}

void Canvas::Draw(Painter& painter) {
  for (const DrawItem& item : _drawItems) {
    DrawState state;
    state.maskOp = item.maskOp;
    state.maskDepth = item.maskDepth;
    state.writesColor = item.writesColor;
    if (const Graphic* graphic = item.graphic.get()) graphic->Draw(painter, state);
  }
}

void Canvas::Fields(FieldList& fields) {
  fields("camera", _camera);
  fields("overrideSorting", _overrideSorting);
  fields("sortingLayer", _sortingLayer);
  fields("sortingOrder", _sortingOrder);
}

void Canvas::OnEnable() {
  Restructure();
  FitToScreen();
}

void Canvas::OnDisable() { Restructure(); }

void Canvas::OnParentChanged() { Restructure(); }

void ScreenScaler::SetReferenceSize(Vector2 size) {
  _referenceSize = size;
  FitCanvas();
}

float ScreenScaler::scaleFactor() const {
  const Vector2 screen = Screen::size();
  return std::min(screen.x / std::max(_referenceSize.x, 1.0f), screen.y / std::max(_referenceSize.y, 1.0f));
}

void ScreenScaler::FitCanvas() {
  if (auto* canvas = object()->GetComponent<Canvas>()) canvas->FitToScreen();
}

void ScreenScaler::Fields(FieldList& fields) { fields("referenceSize", _referenceSize); }

}  // namespace vostrel
