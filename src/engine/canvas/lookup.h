#pragma once

#include "engine/scene/scene_object.h"

namespace vostrel {

/// The object's first `T` if that is enabled, else null.
template <class T>
T* EnabledOn(const Transform* transform) {
  T* component = transform->object()->GetComponent<T>();
  return component != nullptr && component->enabled() ? component : nullptr;
}

}  // namespace vostrel
