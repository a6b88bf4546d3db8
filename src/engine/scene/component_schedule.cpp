/*
 * Runs the passes for start, update, late update, pause, focus, quit and destruction. Enlist puts
 * a newly live component on the lists through weak handles; a walk calls those that are live and
 * started, then drops those that are gone, not live or no longer want the call. RunPendingStarts
 * has to come before a walk if new components are to be called in it.
 */
#include "engine/scene/component_schedule.h"

#include <algorithm>
#include <vector>

#include "engine/base/engine_log.h"
#include "engine/base/immortal.h"
#include "engine/scene/object_store.h"
#include "engine/scene/scene_object.h"

namespace vostrel {

struct ComponentSchedule::Lists {
  using List = std::vector<Weak<Component>>;

  // Components are only appended during a walk; those that no longer belong are dropped after it.
  static void Walk(List& list, void (Component::*callback)(), bool Component::*wanted, bool Component::*listed) {
    // The count is fixed up front, so components enlisted by a callback wait for the next walk.
    // Indexing still works when the list reallocates.
    for (size_t i = 0, count = list.size(); i < count; ++i) {
      Component* component = list[i].get();
      if (component && component->_live && component->_started) Guarded([&] { (component->*callback)(); });
    }
    std::erase_if(list, [&](const Weak<Component>& entry) {
      Component* component = entry.get();
      // The assignment updates the listed flag along with the removal, so that Enlist can add the
      // component again later.
      return !component || !(component->*listed = component->_live && component->*wanted);
    });
  }

  template <class Callback>
  static void Broadcast(Callback callback) {
    // Pointers are gathered first because callbacks may add or remove objects, which would upset a
    // walk over the store.
    std::vector<Component*> woken;
    for (const auto& object : ObjectStore::Get().objects) {
      for (const auto& component : object->components()) {
        if (component->_woken) woken.push_back(component.get());
      }
    }
    std::sort(woken.begin(), woken.end(), [](const Component* a, const Component* b) {
      return std::pair(a->quitOrder(), a->instanceId()) < std::pair(b->quitOrder(), b->instanceId());
    });
    for (Component* component : woken) {
      if (!component->_dying) Guarded([&] { callback(*component); });
    }
  }

  List starts;
  List updates;
  List lateUpdates;
  bool lateUpdatesGrew = false;
};

void ComponentSchedule::Enlist(Component& component) {
  auto& lists = Immortal<Lists>();
  // A component disabled and enabled again before its start gets two entries; the exchange on
  // _started lets only one of them through.
  if (!component._started) lists.starts.emplace_back(&component);
  if (component._wantsUpdate && !std::exchange(component._listedForUpdate, true)) {
    lists.updates.emplace_back(&component);
  }
  if (component._wantsLateUpdate && !std::exchange(component._listedForLateUpdate, true)) {
    lists.lateUpdates.emplace_back(&component);
    lists.lateUpdatesGrew = true;
  }
}

void ComponentSchedule::RunPendingStarts() {
  auto& starts = Immortal<Lists>().starts;
  // The size is read anew each round, so a component enabled by an OnStart starts in the same
  // pass. One disabled before its turn is skipped, and enabling it enlists it again.
  for (size_t i = 0; i < starts.size(); ++i) {
    Component* component = starts[i].get();
    if (component && component->_live && !std::exchange(component->_started, true)) {
      Guarded([&] { component->OnStart(); });
    }
  }
  starts.clear();
}

void ComponentSchedule::RunUpdates() {
  Lists::Walk(Immortal<Lists>().updates, &Component::OnUpdate, &Component::_wantsUpdate, &Component::_listedForUpdate);
}

void ComponentSchedule::RunLateUpdates() {
  auto& lists = Immortal<Lists>();
  auto& list = lists.lateUpdates;
  if (std::exchange(lists.lateUpdatesGrew, false)) {
    // The comparison dereferences both handles, so dead ones must go first.
    std::erase(list, nullptr);
    // An insertion sort: stable, quick on a list that is nearly in order, and it needs no buffer.
    const auto earlier = [](auto& a, auto& b) { return a->lateUpdateOrder() < b->lateUpdateOrder(); };
    // With orders 0, 5, 2 the sorted run ends at the 2, whose place is before the 5, and the
    // rotation gives 0, 2, 5. Equal orders keep their sequence because upper_bound lands after
    // them.
    for (auto next = list.begin(); (next = std::is_sorted_until(next, list.end(), earlier)) != list.end();) {
      std::rotate(std::upper_bound(list.begin(), next, *next, earlier), next, next + 1);
    }
  }
  Lists::Walk(list, &Component::OnLateUpdate, &Component::_wantsLateUpdate, &Component::_listedForLateUpdate);
}

void ComponentSchedule::SendPause(bool paused) {
  Lists::Broadcast([=](Component& component) { component.OnApplicationPause(paused); });
}

void ComponentSchedule::SendFocus(bool focused) {
  Lists::Broadcast([=](Component& component) { component.OnApplicationFocus(focused); });
}

void ComponentSchedule::SendQuit() {
  Lists::Broadcast([](Component& component) { component.OnApplicationQuit(); });
}

void ComponentSchedule::RunDestruction() {
  // FreeDestroyed is reached only when both lists are empty, and a true result starts another
  // round.
  auto& store = ObjectStore::Get();
  // Callbacks and destructors may destroy more, so this goes on until all is quiet.
  while (!store.doomedComponents.empty() || !store.doomedObjects.empty() || store.FreeDestroyed()) {
    for (size_t i = 0; i < store.doomedComponents.size(); ++i) DestroyNow(store.doomedComponents[i].get());
    store.doomedComponents.clear();
    for (size_t i = 0; i < store.doomedObjects.size(); ++i) DestroyNow(store.doomedObjects[i].get());
    store.doomedObjects.clear();
  }
}

}  // namespace vostrel
