/*
 * Gathers the graphics under a pointer from the enabled raycasters and sorts them so that the
 * topmost comes first. Each raycaster goes through the graphics of its own canvas and adds those
 * that pass its tests. Raycasters enter a shared list when enabled and leave it when disabled.
 */
#include "engine/canvas/raycaster.h"

#include <algorithm>

#include "engine/base/immortal.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/render/draw_order.h"
#include "engine/render/screen.h"
#include "engine/scene/fields.h"

namespace vostrel {
namespace {

const ComponentRegistration<Raycaster> kRegistration{"Raycaster"};

struct Raycasters {
  std::vector<Weak<Raycaster>> enabled;
};

std::vector<Weak<Raycaster>>& EnabledRaycasters() { return Immortal<Raycasters>().enabled; }

bool IsOnScreen(Vector2 point) {
  return point.x >= 0 && point.y >= 0 && point.x <= Screen::size().x && point.y <= Screen::size().y;
}

// The sorting key decides first, then the place of the sorting canvases in the hierarchy. Depths
// are compared only under the same sorting canvas: with equal keys, depth 2 on a later canvas
// beats depth 9 on an earlier one.
bool IsAbove(const RaycastHit& a, const RaycastHit& b) {
  if (a.sorting != b.sorting) return a.sorting > b.sorting;
  const Transform* canvasOfA = a.raycaster->canvas()->sortingCanvas().transform();
  const Transform* canvasOfB = b.raycaster->canvas()->sortingCanvas().transform();
  return canvasOfA == canvasOfB ? a.depth > b.depth : std::is_gt(CompareInHierarchy(canvasOfA, canvasOfB));
}

}  // namespace

Canvas* Raycaster::canvas() const { return object()->GetComponent<Canvas>(); }

void Raycaster::Raycast(const PointerEvent& event, std::vector<RaycastHit>& hits) {
  const Canvas* owner = canvas();
  if (owner == nullptr || !owner->enabled() || !owner->root().enabled() || !IsOnScreen(event.position)) return;
  for (const Weak<Graphic>& handle : owner->graphics()) {
    const Graphic* graphic = handle.get();
    if (graphic == nullptr || graphic->depth() < 0 || !graphic->raycastTarget() || graphic->culled()) continue;
    if (!Covers(*graphic, event.position) || !graphic->AcceptsPoint(event.position)) continue;
    // A graphic seen exactly edge on, with z at 0, counts as reversed too.
    if (_ignoresReversed && graphic->transform()->forward().z <= 0) continue;
    hits.push_back({graphic->object(), this, owner->sortingKey(), graphic->depth(), event.position});
  }
}

bool Raycaster::Covers(const Graphic& graphic, Vector2 screenPoint) const {
  return ContainsScreenPoint(graphic.rectTransform(), screenPoint);
}

void Raycaster::RaycastAll(const PointerEvent& event, std::vector<RaycastHit>& hits) {
  hits.clear();
  const std::vector<Weak<Raycaster>>& raycasters = EnabledRaycasters();
  // Goes by index because iterators would not survive the list growing during a raycast.
  for (size_t i = 0; i < raycasters.size(); ++i) {
    if (Raycaster* raycaster = raycasters[i].get()) raycaster->Raycast(event, hits);
  }
  // Being stable, it leaves hits that tie in the order in which they were found.
  std::ranges::stable_sort(hits, IsAbove);
}

void Raycaster::Fields(FieldList& fields) { fields("ignoresReversed", _ignoresReversed); }

void Raycaster::OnEnable() { EnabledRaycasters().emplace_back(this); }

void Raycaster::OnDisable() {
  // Handles whose raycaster is gone are dropped along the way.
  std::erase_if(EnabledRaycasters(), [this](const Weak<Raycaster>& other) { return other.get() == this || !other; });
}

}  // namespace vostrel
