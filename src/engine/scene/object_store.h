#pragma once

#include <memory>
#include <vector>

#include "engine/base/immortal.h"
#include "engine/base/spare_blocks.h"
#include "engine/scene/scene_object.h"

namespace vostrel {

/// Owns every scene object, the living and those that wait to be freed. Private to this folder.
struct ObjectStore {
  static ObjectStore& Get() { return Immortal<ObjectStore>(); }

  ObjectStore() {
    AddSpareStore(
        [](void* self) {
          auto& spare = static_cast<ObjectStore*>(self)->spareObjects;
          while (!spare.empty()) FreeLast(spare);
        },
        this);
  }

  int NextInstanceId() { return ++lastInstanceId; }

  /// False when there was nothing to free. Components go first, since their destructors may look at their objects.
  bool FreeDestroyed() {
    const bool any = !destroyedComponents.empty() || !destroyedObjects.empty();
    while (!destroyedComponents.empty() || !destroyedObjects.empty()) {
      destroyedComponents.empty() ? FreeLastObject() : FreeLast(destroyedComponents);
    }
    return any;
  }

  /// A freed object waits for `SceneObject::Allocate` to make it new, with the storage of its lists. One that never had
  /// a component goes under those that have room for some, which are made new first.
  void FreeLastObject() {
    if (!kKeepsSpareMemory) return FreeLast(destroyedObjects);
    std::unique_ptr<SceneObject> freed = std::move(destroyedObjects.back());
    destroyedObjects.pop_back();
    const bool hasRoom = freed->_components.capacity() > 0;
    spareObjects.insert(hasRoom ? spareObjects.end() : spareObjects.begin(), std::move(freed));
  }

  // The destructor runs only once the list is in order again, because it may add to it.
  template <class T>
  static void FreeLast(std::vector<std::unique_ptr<T>>& list) {
    const std::unique_ptr<T> last = std::move(list.back());
    list.pop_back();
  }

  std::vector<std::unique_ptr<SceneObject>> objects;
  std::vector<Weak<SceneObject>> doomedObjects;
  std::vector<Weak<Component>> doomedComponents;
  std::vector<std::unique_ptr<SceneObject>> destroyedObjects;
  std::vector<std::unique_ptr<Component>> destroyedComponents;
  std::vector<std::unique_ptr<SceneObject>> spareObjects;
  /// The components that the notifications under way have still to reach, the innermost's last.
  std::vector<Component*> toNotify;
  SceneObject::StopRoutinesHook stopRoutines = nullptr;
  int lastInstanceId = 0;
};

}  // namespace vostrel
