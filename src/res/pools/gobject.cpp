/*
 * Sends a pooled instance back to its pool and undoes what a user did to its look. The pool calls
 * RememberLook on a new copy, and the restoring methods later put those values back when they are
 * called; Recycle itself restores only a suspended sorting group.
 */
#include "res/pools/gobject.h"

#include "core/log/log.h"
#include "core/scene/layer_utility.h"
#include "engine/render/sorting.h"
#include "engine/render/trail_renderer.h"

namespace vostrel {
namespace {

const ComponentRegistration<GObject> kRegistration{"GObject"};

// Goes depth first and takes inactive objects too. The lists are walked live, so a visitor must
// not add or remove components or children.
template <class T, class Visit>
void ForEachUnder(const SceneObject& root, const Visit& visit) {
  for (const auto& component : root.components())
    if (T* match = dynamic_cast<T*>(component.get())) visit(*match);
  for (const Transform* child : root.transform()->children()) ForEachUnder<T>(*child->object(), visit);
}

}  // namespace

void GObject::Recycle() {
  if (!_isUsed) {
    Log::Err<GObject>("Asset[{0}] recycle repeat!", _assetName);
    return;
  }
  _isUsed = false;
  ExpireHandles();
  // Ends the suspension made by RestoreSortingGroup, which lasts for one use. The reference is
  // weak, so a group destroyed meanwhile is passed over.
  if (Component* group = std::exchange(_suspendedGroup, nullptr).get()) group->SetEnabled(true);
  if (_recycleHandler) {
    _recycleHandler(_assetPath, _assetName, *this);
  } else {
    Destroy(object());
  }
}

void GObject::SetParent(Transform* parent, bool worldPositionStays) {
  trans()->SetParent(parent, worldPositionStays ? Keep::WorldPose : Keep::LocalValues);
}

void GObject::AddSortingOrder(int order) {
  // Orders come from scripts, so the sums wrap and stay reversible.
  const uint32_t change = static_cast<uint32_t>(order) - std::exchange(_addedSortingOrder, order);
  if (change == 0) return;
  ForEachUnder<Renderer>(*object(), [change](Renderer& renderer) {
    renderer.SetSortingOrder(static_cast<int>(renderer.sortingOrder() + change));
  });
}

void GObject::RememberLook() {
  _look = {trans()->localPosition(), trans()->localRotation(), object()->layer()};
  if (const auto* group = object()->GetComponent<SortingGroup>()) {
    _look.hasSortingGroup = true;
    _look.sortingLayer = group->sortingLayerName();
    _look.sortingOrder = group->sortingOrder();
  }
}

void GObject::RestoreLook() {
  trans()->SetLocalPosition(_look.position);
  trans()->SetLocalRotation(_look.rotation);
  LayerUtility::SetLayer(object(), _look.layer, true);
  ResetSortingOrder();
}

void GObject::RestoreSortingGroup() {
  auto* group = object()->GetComponent<SortingGroup>();
  if (!group) return;
  if (_look.hasSortingGroup) {
    group->SetSortingLayerName(_look.sortingLayer);
    group->SetSortingOrder(_look.sortingOrder);
  } else {
    // Not removed, which would cost the next user who wants one an allocation.
    group->SetEnabled(false);
    // Remembered so that Recycle can switch the group on again.
    _suspendedGroup = group;
  }
}

void GObject::ClearTailRenderers() {
  ForEachUnder<TrailRenderer>(*object(), [](TrailRenderer& trail) { trail.Clear(); });
}

}  // namespace vostrel
