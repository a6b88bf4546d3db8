/*
 * Turns the hierarchy below a canvas into a flat list of draw items and keeps that list current. A
 * change either marks the whole order dirty or records one moved graphic, and both queue the
 * canvas with `CanvasPass`. `LetGo` has to come first and takes moved graphics out of the list;
 * `BuildOrder` then puts them in their new places, or collects everything again. Nested canvases
 * that do not sort themselves are members of one above and draw from its list. Root canvases are
 * also fitted to the screen here.
 */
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

/// Beyond so many moved graphics, a whole collection costs less than placing each.
size_t MostMoved(size_t items) { return 16 + items / 8; }

int Height(const Transform* transform) {
  int height = 0;
  for (; transform->parent() != nullptr; transform = transform->parent()) ++height;
  return height;
}

/// Whether `a` comes before `b` in a walk of the hierarchy that visits a parent before its children.
bool Precedes(const Transform* a, const Transform* b) {
  int heightA = Height(a), heightB = Height(b);
  const Transform* x = a;
  const Transform* y = b;
  for (; heightA > heightB; --heightA) x = x->parent();
  for (; heightB > heightA; --heightB) y = y->parent();
  // Once level, meeting at one node means that one transform lies above the other, and the
  // ancestor comes first. A transform does not precede itself, as the sort needs.
  if (x == y) return x == a && a != b;
  // Climbs to the two branches that part below a common parent, whose sibling order decides. Equal
  // heights bring both walks to a null parent together, so separate trees end at their top
  // transforms.
  while (x->parent() != y->parent()) {
    x = x->parent();
    y = y->parent();
  }
  return x->siblingIndex() < y->siblingIndex();
}

}  // namespace

/// What a canvas places again, each with the index in its items that it goes before. Kept for its memory.
struct Canvas::Placing {
  Placing() { path.reserve(64); }

  std::vector<std::pair<int, DrawItem>> items;
  std::vector<const Transform*> path;
};

Canvas::Placing& Canvas::Scratch() { return Immortal<Placing>(); }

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
  // The orthographic size is half the height of the view, hence the doubling: a size of 5.4 on a
  // screen 1080 pixels high gives 10.8 / 1080 = 0.01.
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
  // The factor divides the size and multiplies the scale, so the two cancel out: on 1920 by 1080
  // pixels with a factor of 2, the rectangle is 960 by 540 units of two pixels each.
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

void Canvas::MarkMovedAround(Graphic& graphic) {
  Canvas* canvas = Around(graphic.transform());
  while (canvas != nullptr && !canvas->sortsItself()) canvas = canvas->parentCanvas();
  if (canvas != nullptr) canvas->MarkMoved(graphic);
}

void Canvas::Enqueue() {
  // `BuildOrder` clears this flag as it begins, so a canvas is queued once, and a mark made while
  // it builds queues it again.
  if (std::exchange(_isOrderQueued, true)) return;
  CanvasPass::Enqueue(*this);
}

void Canvas::MarkOrderDirty() {
  _isOrderDirty = true;
  _moved.clear();
  Enqueue();
}

void Canvas::MarkMoved(Graphic& graphic) {
  if (_isOrderDirty) return;
  // With 80 items, up to 26 moves are recorded singly; the next makes the whole order dirty.
  if (_moved.size() >= MostMoved(_drawItems.size())) return MarkOrderDirty();
  // Room for as many as may come before the order is collected whole, and for placing them, so that a busier frame
  // than any before needs none, unless the order has grown.
  if (_moved.size() == _moved.capacity()) {
    _moved.reserve(MostMoved(_drawItems.capacity()) + 1);
    Scratch().items.reserve(_moved.capacity());
  }
  _moved.emplace_back(&graphic);
  Enqueue();
}

// The canvas that drew this one until now may not be the one above it now, so both collect again,
// as this one does. Leaving the roots before it may enter again keeps it listed once.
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
    if (Graphic* graphic = item.graphic.get()) graphic->_depth = graphic->_drawnAt = -1;
  }
  for (const Weak<Canvas>& member : _members) {
    if (member) member->_graphics.clear();
  }
  _drawItems.clear();
  _members.clear();
}

// Takes out what is to be placed again, so that `BuildOrder` inserts into a list that no longer
// holds it. A graphic's old canvas must let it go before its new one builds, or `PlaceMoved` takes
// it for collected and passes it over.
void Canvas::LetGo() {
  if (!isActiveAndEnabled() || !sortsItself()) _isOrderDirty = true;
  if (_isOrderDirty) return ClearOrder();
  bool unmasked = true;
  for (const Weak<Graphic>& handle : _moved) {
    Graphic* graphic = handle.get();
    // The index counts only if this canvas drew the graphic and the item there still holds it. A
    // graphic recorded twice has -1 the second time.
    const int at = graphic != nullptr && graphic->_drawnBy.get() == this ? graphic->_drawnAt : -1;
    if (at < 0 || at >= std::ssize(_drawItems) || _drawItems[at].graphic.get() != graphic) continue;
    unmasked = unmasked && _drawItems[at].maskOp == MaskOp::None;
    _drawItems[at].graphic = nullptr;
    graphic->_depth = graphic->_drawnAt = -1;
  }
  // A destroyed graphic leaves its item behind.
  std::erase_if(_drawItems, [&](const DrawItem& item) {
    if (item.graphic) return false;
    unmasked = unmasked && item.maskOp == MaskOp::None;
    return true;
  });
  // What lies below a mask changes its depth.
  if (!unmasked) {
    _isOrderDirty = true;
    return ClearOrder();
  }
  // Closes up the indices, which `PlaceAfter` reads through `ItemOf`; depths and the members'
  // lists wait for `BuildOrder`.
  Renumber(false);
}

void Canvas::BuildOrder() {
  _isOrderQueued = false;
  // `PlaceMoved` gives up before it changes the list, so a whole collection can still follow.
  if (!_isOrderDirty && PlaceMoved()) {
    _moved.clear();
    return Renumber(true);
  }
  ClearOrder();
  _isOrderDirty = false;
  _moved.clear();
  if (isActiveAndEnabled() && sortsItself()) Collect(transform(), this, 0);
}

bool Canvas::PlaceMoved() {
  std::vector<std::pair<int, DrawItem>>& placed = Scratch().items;
  placed.clear();
  placed.reserve(_moved.capacity());
  for (const Weak<Graphic>& handle : _moved) {
    Graphic* graphic = handle.get();
    if (graphic == nullptr || !graphic->isActiveAndEnabled()) continue;
    // Another canvas has collected it whole.
    if (Canvas* other = graphic->_drawnBy.get(); other != nullptr && other != this && graphic->_drawnAt >= 0) continue;
    std::optional<DrawItem> item;
    if (!ItemFor(*graphic, item)) return false;
    if (item) placed.emplace_back(PlaceAfter(graphic->transform()), *item);
  }
  // Those that go to the same place go in the order of the hierarchy, and once.
  std::ranges::sort(placed, [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    return Precedes(a.second.graphic->transform(), b.second.graphic->transform());
  });
  // A graphic recorded twice yields the same place twice, and neither copy precedes the other, so
  // the sort leaves them side by side.
  const auto [last, end] = std::ranges::unique(
      placed, [](const auto& a, const auto& b) { return a.second.graphic.get() == b.second.graphic.get(); });
  placed.erase(last, end);

  // Merges from the back, so that no item is overwritten before it has moved. With A, B, C in the
  // list and both X and Y going to 1, C and B move to 4 and 3, Y lands at 2 and X at 1: A, X, Y,
  // B, C.
  const size_t kept = _drawItems.size();
  _drawItems.resize(kept + placed.size());
  size_t read = kept, write = _drawItems.size();
  for (size_t i = placed.size(); i-- > 0;) {
    const auto place = static_cast<size_t>(placed[i].first);
    while (read > place) _drawItems[--write] = _drawItems[--read];
    _drawItems[--write] = placed[i].second;
  }
  for (const auto& [place, item] : placed) {
    Graphic& graphic = *item.graphic;
    if (!graphic._drawnBy) graphic.MarkVerticesDirty();
    graphic._drawnBy = this;
  }
  return true;
}

// Finds what `Collect` would make of this one graphic, and must keep to the same rules, or the
// order would depend on how it was built. True without an item means that this canvas does not
// draw it; false asks for a whole collection.
bool Canvas::ItemFor(Graphic& graphic, std::optional<DrawItem>& item) {
  std::vector<const Transform*>& path = Scratch().path;
  path.clear();
  const Transform* at = graphic.transform();
  for (; at != nullptr && at != transform(); at = at->parent()) path.push_back(at);
  if (at == nullptr) return true;
  path.push_back(at);

  // As `Collect` goes down to it.
  Canvas* owner = this;
  std::uint8_t maskDepth = 0;
  for (size_t i = path.size(); i-- > 1;) {
    const Transform* above = path[i];
    if (!above->object()->activeSelf()) return true;
    if (auto* canvas = above->object()->GetComponent<Canvas>()) {
      if (canvas != this && (canvas->_overrideSorting || !canvas->enabled())) return true;
      owner = canvas;
    }
    if (maskDepth < std::numeric_limits<std::uint8_t>::max() && EnabledOn<Graphic>(above) != nullptr &&
        EnabledOn<StencilMask>(above) != nullptr) {
      ++maskDepth;
    }
  }
  const Transform* own = path.front();
  if (!own->object()->activeSelf() || EnabledOn<Graphic>(own) != &graphic) return true;
  if (auto* canvas = own->object()->GetComponent<Canvas>()) {
    if (canvas != this && (canvas->_overrideSorting || !canvas->enabled())) return true;
    owner = canvas;
  }
  // A mask of its own changes the depth of all below it; a canvas not yet collected has no list of graphics.
  if (EnabledOn<StencilMask>(own) != nullptr) return false;
  if (owner != this && std::ranges::find(_members, owner) == _members.end()) return false;
  item = DrawItem{&graphic, owner, MaskOp::None, graphic.maskable() ? maskDepth : std::uint8_t{0}, true};
  return true;
}

// The index just after the last item drawn before this transform: earlier siblings are tried from
// the nearest, then the parent itself, then the same one level up. If the nearest sibling has no
// item and the one before it ends at 3, the answer is 4. The transform must be this canvas's or
// lie below it, or the climb would run past the top.
int Canvas::PlaceAfter(const Transform* transform) const {
  for (const Transform* at = transform; at != this->transform(); at = at->parent()) {
    const Transform* parent = at->parent();
    const std::span<Transform* const> siblings = parent->children();
    for (int i = at->siblingIndex(); i-- > 0;) {
      if (const int last = LastItemIn(siblings[i]); last >= 0) return last + 1;
    }
    if (const int own = ItemOf(parent); own >= 0) return own + 1;
  }
  return 0;
}

int Canvas::LastItemIn(const Transform* transform) const {
  const SceneObject* object = transform->object();
  if (!object->activeSelf()) return -1;
  if (auto* canvas = object->GetComponent<Canvas>()) {
    if (canvas != this && (canvas->_overrideSorting || !canvas->enabled())) return -1;
  }
  const int own = ItemOf(transform);
  // A mask's branch ends at its `Pop`, which comes after everything below it, so a later sibling
  // must go behind that.
  if (own >= 0 && _drawItems[own].maskOp == MaskOp::Push) {
    for (int i = own + 1; i < std::ssize(_drawItems); ++i) {
      if (_drawItems[i].maskOp == MaskOp::Pop && _drawItems[i].graphic == _drawItems[own].graphic) return i;
    }
  }
  const std::span<Transform* const> children = transform->children();
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    if (const int last = LastItemIn(*child); last >= 0) return last;
  }
  return own;
}

int Canvas::ItemOf(const Transform* transform) const {
  const Graphic* graphic = transform->object()->GetComponent<Graphic>();
  if (graphic == nullptr || graphic->_drawnBy.get() != this) return -1;
  const int at = graphic->_drawnAt;
  return at >= 0 && at < std::ssize(_drawItems) && _drawItems[at].graphic.get() == graphic ? at : -1;
}

void Canvas::Renumber(bool withGraphics) {
  if (withGraphics) {
    for (const Weak<Canvas>& member : _members) {
      if (member) member->_graphics.clear();
    }
  }
  for (int i = 0; i < std::ssize(_drawItems); ++i) {
    const DrawItem& item = _drawItems[i];
    Graphic* graphic = item.graphic.get();
    // A `Pop` has the same graphic as its `Push`; passing over it leaves the mask's index at the
    // `Push`, where `LastItemIn` starts its search.
    if (item.maskOp == MaskOp::Pop || graphic == nullptr) continue;
    graphic->_drawnAt = i;
    if (!withGraphics) continue;
    graphic->_depth = i;
    if (Canvas* owner = item.owner.get()) owner->_graphics.push_back(item.graphic);
  }
}

// Goes depth first, so a parent's item comes before those of its children. An inactive object, or
// a nested canvas that is disabled or overrides its sorting, cuts off its whole branch.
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
    // At a depth of 255 a mask is taken as a plain graphic, since one level more would wrap to 0.
    if (maskDepth < std::numeric_limits<std::uint8_t>::max()) mask = EnabledOn<StencilMask>(transform);
    if (mask != nullptr) {
      Adopt(*graphic, *owner, {graphic, owner, MaskOp::Push, maskDepth, mask->showsGraphic()});
    } else {
      Adopt(*graphic, *owner, {graphic, owner, MaskOp::None, graphic->maskable() ? maskDepth : std::uint8_t{0}, true});
    }
  }
  // A mask at depth 0 gives `Push` 0, maskable children 1 and `Pop` 0.
  const auto childDepth = static_cast<std::uint8_t>(mask != nullptr ? maskDepth + 1 : maskDepth);
  for (const Transform* child : transform->children()) Collect(child, owner, childDepth);
  if (mask != nullptr) _drawItems.push_back({graphic, owner, MaskOp::Pop, maskDepth, false});
}

void Canvas::Adopt(Graphic& graphic, Canvas& owner, DrawItem item) {
  graphic._depth = graphic._drawnAt = static_cast<int>(_drawItems.size());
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
    // A mask's graphic draws twice, at its `Push` and at its `Pop`, the second time without
    // colour. One destroyed since the build is skipped.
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

// `_drawnBy` still names the canvas that drew this one before, so `Restructure` reaches both it
// and the new one.
void Canvas::OnParentChanged() { Restructure(); }

void ScreenScaler::SetReferenceSize(Vector2 size) {
  _referenceSize = size;
  FitCanvas();
}

float ScreenScaler::scaleFactor() const {
  const Vector2 screen = Screen::size();
  // The smaller ratio makes the reference size fit on both axes: 1920 by 1080 on a screen of 2560
  // by 1080 gives min(1.33, 1) = 1. Reference sides below 1 count as 1, which avoids a division by
  // zero.
  return std::min(screen.x / std::max(_referenceSize.x, 1.0f), screen.y / std::max(_referenceSize.y, 1.0f));
}

void ScreenScaler::FitCanvas() {
  if (auto* canvas = object()->GetComponent<Canvas>()) canvas->FitToScreen();
}

void ScreenScaler::Fields(FieldList& fields) { fields("referenceSize", _referenceSize); }

}  // namespace vostrel
