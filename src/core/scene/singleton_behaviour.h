#pragma once

#include <string>

#include "engine/scene/scene_object.h"

namespace vostrel {

/// A component that the client cannot run without, so scripts may not destroy, deactivate or move its object.
class ServiceBehaviour : public Component {};

/// The base of a component `T` with one instance, on a persistent scene object named after it. Main thread only.
template <class T>
class SingletonBehaviour : public ServiceBehaviour {
 public:
  /// Makes the object on first use, and again if something has destroyed it.
  static T& Instance() {
    if (_instance) return *_instance;
    SceneObject* object = SceneObject::Create(std::string(TypeName<T>()));
    object->MakePersistent();
    // The component wakes only once it is recorded, so that it may ask for itself while it does.
    object->SetActive(false);
    T* made = object->AddComponent<T>();
    _instance = made;
    object->SetActive(true);
    return *made;
  }

 private:
  static inline Weak<T> _instance;
};

}  // namespace vostrel
