#pragma once

#include <type_traits>

#include "engine/base/delegate.h"
#include "engine/scene/scene_object.h"

namespace vostrel {

/// Null or destroyed.
inline bool IsAbsent(const SceneObject* object) { return !object || object->isDestroyed(); }
inline bool IsAbsent(const Component* component) { return !component || component->isDestroyed(); }

constexpr Keep KeepFor(bool worldPositionStays) { return worldPositionStays ? Keep::WorldPose : Keep::LocalValues; }

/// The operations on scene objects that the framework itself needs.
struct SceneObjectExt {
  template <class T>
  static T* AddMissingComponent(SceneObject* object) {
    return object->GetOrAddComponent<T>();
  }

  /// Sets the object's own active flag and returns the object; null for an absent one.
  static SceneObject* SetVisible(SceneObject* object, bool visible);

  /// Visits `trans` and its descendants level by level, inactive ones too. An object's children are taken after its
  /// visit. The callback may throw, destroy objects and start other walks.
  static void ForeachChilds(Transform* trans, const Delegate<void(Transform*)>& callback);
  template <class T>
  static void ForeachChilds(Transform* trans, const std::type_identity_t<Delegate<void(Transform*, T)>>& callback,
                            T args) {
    ForeachChilds(trans, [&](Transform* child) { callback(child, args); });
  }
};

}  // namespace vostrel
