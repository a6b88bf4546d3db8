/*
 * Creates, activates, notifies and destroys scene objects, whose ownership moves between the lists
 * of `ObjectStore`. `Allocate` puts a spare or new object into `objects`; `Dismantle` moves it to
 * `destroyedObjects`, so its memory outlasts the callbacks still under way. Activation first sets
 * the flags of a whole subtree and queues its components, and only then runs callbacks, through
 * `VisitQueued`. `Destroy` merely lists what is doomed, while `DestroyNow` tears it down at once.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/base/engine_log.h"
#include "engine/base/format.h"
#include "engine/scene/layers.h"
#include "engine/scene/object_store.h"
#include "engine/scene/scenes.h"

namespace vostrel {
namespace {

// Enough for most objects, so that one that is freed and made new seldom needs more room.
constexpr size_t kUsualComponents = 4;
/// An object made ahead may be the root of a body, which has more components than most.
constexpr size_t kSpareComponents = 8;

/// Calls `visit` on the components that `queue` adds to the store's list. Callbacks may reshape the tree, so it is
/// never walked while they run; the list is shared by nested calls, so nothing is allocated once it has grown.
template <class Queue, class Visit>
void VisitQueued(const Queue& queue, const Visit& visit) {
  auto& list = ObjectStore::Get().toNotify;
  const size_t begin = list.size();
  queue();
  // Goes by index because a nested call may make the list grow and move. If this call queued
  // entries 0 to 2, a nested one adds from 3 on and cuts the list back to 3, so these entries stay
  // intact.
  for (size_t i = begin, end = list.size(); i < end; ++i) Guarded([&] { visit(*list[i]); });
  list.resize(begin);
}

SceneObject* FindEarliestActive(const std::string& (SceneObject::*label)() const, std::string_view wanted) {
  SceneObject* found = nullptr;
  for (const auto& object : ObjectStore::Get().objects) {
    const bool matches = object->activeInHierarchy() && (*object.*label)() == wanted;
    // The store's order says nothing about age, since `Dismantle` swaps entries. Instance ids only
    // rise, so the lowest belongs to the oldest match.
    if (matches && (!found || object->instanceId() < found->instanceId())) found = object.get();
  }
  return found;
}

}  // namespace

SceneObject* SceneObject::Allocate(std::string name, Transform* parent) {
  auto& store = ObjectStore::Get();
  if (store.spareObjects.empty()) {
    store.objects.emplace_back(new SceneObject);
  } else {
    // Taken from the back, where `FreeLastObject` puts the objects that have room for components.
    store.objects.push_back(std::move(store.spareObjects.back()));
    store.spareObjects.pop_back();
    store.objects.back()->Renew();
  }
  SceneObject* object = store.objects.back().get();
  object->_storeIndex = store.objects.size() - 1;
  object->_instanceId = store.NextInstanceId();
  object->_name = std::move(name);
  object->_layer = parent ? parent->object()->_layer : 0;
  object->_transform._object = object;
  // Only links: no activation is worked out here. `Create` and `ObjectBuilder` see to that
  // themselves.
  object->_transform.Link(parent);
  return object;
}

void SceneObject::Renew() {
  // Rebuilds the object at the same address, so all its members start afresh. The two lists are
  // carried across only for their storage, and are emptied again.
  std::vector<std::unique_ptr<Component>> components = std::move(_components);
  std::vector<Transform*> children = std::move(_transform._children);
  std::destroy_at(this);
  new (this) SceneObject;
  _components = std::move(components);
  _components.clear();
  _transform._children = std::move(children);
  _transform._children.clear();
}

void SceneObject::KeepSpares(size_t count) {
  if (!kKeepsSpareMemory) return;
  auto& store = ObjectStore::Get();
  store.objects.reserve(store.objects.size() + count);
  store.spareObjects.reserve(count);
  // As many may go in one frame.
  store.doomedObjects.reserve(count);
  store.destroyedObjects.reserve(count);
  store.doomedComponents.reserve(count);
  // Reckons with four components for each object, so a count of 100 makes room for 400.
  store.destroyedComponents.reserve(kUsualComponents * count);
  while (store.spareObjects.size() < count) store.spareObjects.emplace_back(new SceneObject);
  // Those freed with no component or child yet have no room.
  for (const std::unique_ptr<SceneObject>& spare : store.spareObjects) {
    spare->_components.reserve(kSpareComponents);
    spare->_transform._children.reserve(Transform::kUsualChildren);
  }
}

SceneObject* SceneObject::Create(std::string name, Transform* parent) {
  SceneObject* object = Allocate(std::move(name), nullptr);
  // No callback is due, as there are no components yet. `Allocate` was given no parent, so the
  // layer has to be taken over here.
  object->_activeInHierarchy = true;
  if (parent) object->_layer = parent->object()->_layer;
  object->_transform.SetParent(parent, Keep::LocalValues);
  return object;
}

SceneObject* SceneObject::CreateRect(std::string name, Transform* parent) {
  SceneObject* object = Create(std::move(name), parent);
  // `MakeRect` keeps the object where it is, so it may lie off its anchors. Zero puts the pivot on
  // its place between them.
  object->MakeRect()->SetAnchoredPosition(Vector2::kZero);
  return object;
}

SceneObject* SceneObject::FindActive(std::string_view name) { return FindEarliestActive(&SceneObject::name, name); }

SceneObject* Scenes::FindTagged(std::string_view tag) { return FindEarliestActive(&SceneObject::tag, tag); }

size_t SceneObject::count() { return ObjectStore::Get().objects.size(); }

void SceneObject::SetLayer(int layer) {
  if (layer >= 0 && layer < Layers::kCount) {
    _layer = layer;
  } else {
    EngineLog::Error(Format("{0} is not a valid layer for \"{1}\"", layer, _name));
  }
}

void SceneObject::SetActive(bool active) {
  // Repeating the current value does nothing. Under an inactive parent the flag is still stored,
  // and counts once the parent becomes active.
  if (std::exchange(_activeSelf, active) == active) return;
  RefreshActivation();
  if (Transform* parent = _transform.parent()) parent->object()->Notify(&Component::OnChildrenChanged);
}

bool SceneObject::isAwaitingDestruction() const {
  return _doomed || _dying || (_transform.parent() && _transform.parent()->object()->isAwaitingDestruction());
}

RectTransform* SceneObject::MakeRect() {
  if (!std::exchange(_transform._isRect, true)) {
    // Must come first: `Arrange` derives the position from the anchored one. At local x 0 with the
    // anchor point at 100, this stores -100, and `Arrange` then finds 100 - 100 = 0, so nothing
    // moves.
    _transform.FollowLocalPosition();
    _transform.Arrange();
  }
  return &_transform;
}

void SceneObject::HostRoutines(StopRoutinesHook stop) {
  ObjectStore::Get().stopRoutines = stop;
  _hostsRoutines = true;
}

Component* SceneObject::Attach(Component::Factory make) {
  std::unique_ptr<Component> made = make();
  made->_object = this;
  made->_factory = make;
  if (isDestroyed()) {
    made->EndDestruction();
    // The caller still gets a valid pointer, which lasts until the store frees its destroyed
    // components.
    return ObjectStore::Get().destroyedComponents.emplace_back(std::move(made)).get();
  }
  _components.reserve(kUsualComponents);
  _transform._poseHeard = true;
  return _components.emplace_back(std::move(made)).get();
}

Component* SceneObject::Add(Component::Factory make) {
  Component* component = Attach(make);
  // `Attach` alone leaves this out, so that loading and copying can fill the fields first.
  component->CatchUp();
  return component;
}

void SceneObject::JoinCurrentScene() { _scene = Scenes::current(); }

void SceneObject::RefreshActivation() {
  const Transform* parent = _transform.parent();
  VisitQueued([&] { SpreadActivation(!parent || parent->object()->_activeInHierarchy); },
              [](Component& component) {
                SceneObject& object = *component.object();
                if (&component != object.transform()) {
                  component.CatchUp();
                } else if (!object._activeInHierarchy && std::exchange(object._hostsRoutines, false)) {
                  ObjectStore::Get().stopRoutines(object, nullptr);
                }
              });
}

// The transform stands in the list for the object's routines.
void SceneObject::SpreadActivation(bool parentActive) {
  const bool active = parentActive && _activeSelf && !_isTemplate && !_dying;
  // Descendants depend on this object only through `active`, so an unchanged value ends the walk
  // for the whole branch.
  if (std::exchange(_activeInHierarchy, active) == active) return;
  auto& list = ObjectStore::Get().toNotify;
  for (const auto& component : _components) list.push_back(component.get());
  if (_hostsRoutines) list.push_back(&_transform);
  for (Transform* child : _transform.children()) child->object()->SpreadActivation(active);
}

void SceneObject::QueueWoken(bool withDescendants) {
  // Nothing below an inactive object is active either, so the branch can be skipped.
  if (!_activeInHierarchy) return;
  for (const auto& component : _components) {
    if (component->_woken) ObjectStore::Get().toNotify.push_back(component.get());
  }
  if (!withDescendants) return;
  for (Transform* child : _transform.children()) child->object()->QueueWoken(true);
}

void SceneObject::Notify(void (Component::*callback)(), bool withDescendants) {
  VisitQueued([&] { QueueWoken(withDescendants); },
              [&](Component& component) {
                // Tested at the time of the call, since a callback earlier in the queue may have
                // destroyed this component.
                if (!component._dying) (component.*callback)();
              });
}

void SceneObject::Remove(Component& component) {
  if (component._dying || &component == &_transform) return;
  component.BeginDestruction();
  auto& store = ObjectStore::Get();
  if (_hostsRoutines) store.stopRoutines(*this, &component);
  component.EndDestruction();
  // Looked up only now, because the callbacks above may have added or removed components. The
  // component is moved, not freed, so pointers in the queue stay valid.
  const auto entry =
      std::find_if(_components.begin(), _components.end(), [&](auto& c) { return c.get() == &component; });
  if (entry == _components.end()) return;  // a callback destroyed the whole object
  store.destroyedComponents.push_back(std::move(*entry));
  _components.erase(entry);
}

// A child that a callback moves elsewhere meanwhile is spared.
void SceneObject::Dismantle() {
  if (std::exchange(_dying, true)) return;
  // With `_dying` set, the whole subtree counts as inactive. Its components thus hear of that
  // before their destruction begins.
  RefreshActivation();
  auto& store = ObjectStore::Get();
  VisitQueued(
      [&] {
        for (const auto& component : _components) store.toNotify.push_back(component.get());
      },
      [](Component& component) { component.BeginDestruction(); });
  // The list is read anew each time, since callbacks may change it. A child already dying is being
  // dismantled further up the call stack, so it is only unlinked; calling `Dismantle` on it would
  // return at once and the loop would never end.
  while (!_transform._children.empty()) {
    Transform* child = _transform._children.back();
    child->object()->_dying ? child->Link(nullptr) : child->object()->Dismantle();
  }

  // Remembered before the link is cut, for the notification at the end.
  Transform* const parent = _transform.parent();
  _transform.Link(nullptr);
  _transform.EndDestruction();
  for (auto& component : _components) {
    component->EndDestruction();
    store.destroyedComponents.push_back(std::move(component));
  }
  _components.clear();
  Retire();

  // Removes the entry without shifting the rest. With five objects and this one at index 1, the
  // one at 4 is told its new index 1 and swapped there, and this one leaves from the end.
  store.objects.back()->_storeIndex = _storeIndex;
  std::swap(store.objects[_storeIndex], store.objects.back());
  store.destroyedObjects.push_back(std::move(store.objects.back()));
  store.objects.pop_back();
  if (parent) parent->object()->Notify(&Component::OnChildrenChanged);
}

void Destroy(SceneObject* object) {
  // The mark keeps an object from being listed twice.
  if (object && !std::exchange(object->_doomed, true)) ObjectStore::Get().doomedObjects.emplace_back(object);
}

void Destroy(Component* component) {
  // Repeated calls list a component again; `Remove` returns at once for one that is already dying.
  if (component) ObjectStore::Get().doomedComponents.emplace_back(component);
}

void DestroyNow(SceneObject* object) {
  if (object) object->Dismantle();
}

void DestroyNow(Component* component) {
  if (component) component->object()->Remove(*component);
}

}  // namespace vostrel
