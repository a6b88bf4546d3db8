#pragma once

#include <cstdint>
#include <limits>

namespace vostrel {

/// The one way from a real number to an integer: it cuts the fraction off, stops at the type's ends and gives 0 for
/// NaN, where a plain cast is undefined and differs between processors.
template <class Int = int32_t>
constexpr Int SaturatingInt(double value) {
  using Limits = std::numeric_limits<Int>;
  if (value != value) return 0;
  if (value <= static_cast<double>(Limits::min())) return Limits::min();
  if (value >= static_cast<double>(Limits::max())) return Limits::max();
  return static_cast<Int>(value);
}

}  // namespace vostrel
