#pragma once

#include "engine/base/immortal.h"

namespace vostrel {

/// The base of a class `T` with one instance, made on first use and never destroyed.
template <class T>
class Singleton {
 public:
  static T& Instance() { return Immortal<T>(); }
};

}  // namespace vostrel
