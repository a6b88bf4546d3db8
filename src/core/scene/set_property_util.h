#pragma once

#include <type_traits>
#include <utility>

#include "engine/math/color.h"

namespace vostrel {

/// For setters that must know whether a value really changed: each stores the new value and says so, if it differs.
struct SetPropertyUtil {
  static bool SetColor(Color& currentValue, Color newValue) { return SetClass(currentValue, newValue); }

  template <class T>
  static bool SetClass(T& currentValue, std::type_identity_t<T> newValue) {
    if (currentValue == newValue) return false;
    currentValue = std::move(newValue);
    return true;
  }
};

}  // namespace vostrel
