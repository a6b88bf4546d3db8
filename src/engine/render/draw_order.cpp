/*
 * Collects the drawables that a camera sees and sorts them by lists of ranks. Add gives each entry
 * a run in _ranks, from its outermost sorting group down to itself, and ComesBefore compares two
 * runs level by level. CompareInHierarchy settles levels that are equal in key, kind and distance.
 */
#include "engine/render/draw_order.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace vostrel {
namespace {

int DepthOf(const Transform* transform) {
  int depth = 0;
  while ((transform = transform->parent())) ++depth;
  return depth;
}

}  // namespace

std::strong_ordering CompareInHierarchy(const Transform* a, const Transform* b) {
  const int depthA = DepthOf(a);
  const int depthB = DepthOf(b);
  // Lifts the deeper one to the other's depth; at most one of these two loops runs.
  for (int depth = depthA; depth > depthB; --depth) a = a->parent();
  for (int depth = depthB; depth > depthA; --depth) b = b->parent();
  // One is the other's ancestor, or they are the same.
  if (a == b) return depthA <=> depthB;
  // Ends at two siblings, or at two roots, whose parents are both null.
  while (a->parent() != b->parent()) {
    a = a->parent();
    b = b->parent();
  }
  return a->parent() ? a->siblingIndex() <=> b->siblingIndex() : a->instanceId() <=> b->instanceId();
}

std::span<const DrawOrder::Entry> DrawOrder::Sort(const Camera& camera) {
  _entries.clear();
  _ranks.clear();
  Drawable::ForEachOnRoster([&](Drawable& drawable) {
    if (const std::optional<DrawPlace> place = drawable.PlaceFor(camera)) Add(drawable, *place, camera);
  });
  std::ranges::sort(_entries, [this](const Entry& a, const Entry& b) { return ComesBefore(a, b); });
  return _entries;
}

void DrawOrder::Add(Drawable& drawable, const DrawPlace& place, const Camera& camera) {
  const auto addRank = [&](const DrawPlace& ranked) {
    // The camera's own position is left out, since it would shift every distance equally.
    const float distance = Dot(ranked.transform->position(), camera.transform()->forward());
    // NaN would break the consistent order that sorting needs. Solids and overlays get 0, so
    // distance never separates them.
    _ranks.push_back({ranked, ranked.kind == DrawPlace::Kind::SeeThrough && !std::isnan(distance) ? distance : 0});
  };
  const std::size_t first = _ranks.size();
  addRank(place);
  if (place.kind != DrawPlace::Kind::Overlay) {
    // Starts at the drawable's own transform, so a group on the same object counts.
    for (const Transform* above = place.transform; above; above = above->parent()) {
      const auto* group = above->object()->GetComponent<SortingGroup>();
      if (group && group->enabled()) addRank({group->sortingKey(), DrawPlace::Kind::SeeThrough, above});
    }
  }
  // Ranks were added from the inside out: own, inner, outer becomes outer, inner, own.
  std::ranges::reverse(std::span(_ranks).subspan(first));
  _entries.push_back({&drawable, _ranks[first].place.sorting, first, _ranks.size() - first});
}

bool DrawOrder::ComesBefore(const Entry& a, const Entry& b) const {
  // The distances are swapped between the two sides below, so that the farther comes first. A
  // shared transform means a shared group, and the next level decides.
  for (std::size_t level = 0; level < std::min(a.rankCount, b.rankCount); ++level) {
    const Rank& p = _ranks[a.firstRank + level];
    const Rank& q = _ranks[b.firstRank + level];
    const auto order =
        std::tie(p.place.sorting, p.place.kind, q.distance) <=> std::tie(q.place.sorting, q.place.kind, p.distance);
    if (std::is_neq(order)) return std::is_lt(order);
    if (p.place.transform != q.place.transform) {
      return std::is_lt(CompareInHierarchy(p.place.transform, q.place.transform));
    }
  }
  // Reached when one run begins with the whole of the other. The shorter goes first, then the one
  // added earlier, so no two entries tie.
  return std::tie(a.rankCount, a.firstRank) < std::tie(b.rankCount, b.firstRank);
}

}  // namespace vostrel
