#pragma once

#include <cstdint>

namespace vostrel {

/// The process's one random source. One seed gives the same numbers on every machine. Main thread only.
class Random {
 public:
  /// Without a call, the seed comes from the system.
  static void Seed(uint64_t seed);

  static uint32_t Bits();
  /// Within [0, 1).
  static float Value();
  static float Range(float from, float to);
  /// `to` itself is left out, unless the two are equal.
  static int Range(int from, int to);
};

}  // namespace vostrel
