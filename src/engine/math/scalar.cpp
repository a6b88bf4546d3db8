#include "engine/math/scalar.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/numbers.h"

namespace vostrel {

bool Approximately(float a, float b) {
  return std::abs(a - b) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::min());
}

float Repeat(float value, float length) {
  float wrapped = std::fmod(value, length);
  if (wrapped < 0) wrapped += length;
  return wrapped > 0 && wrapped < length ? wrapped : 0;
}

float PingPong(float value, float length) { return length - std::abs(Repeat(value, 2 * length) - length); }

float DeltaAngle(float from, float to) {
  const float turn = Repeat(to - from, 360);
  return turn > 180 ? turn - 360 : turn;
}

int FloorToInt(float value) { return SaturatingInt(std::floor(value)); }
int CeilToInt(float value) { return SaturatingInt(std::ceil(value)); }
int RoundToInt(float value) { return SaturatingInt(std::nearbyint(value)); }

}  // namespace vostrel
