/*
 * Turns a share of the time into a share of the change. Most families have one In curve, from
 * which `Out` and `InOut` build the other two by mirroring and halving. Bounce, Elastic and the
 * swinging eases have equations of their own, and some results leave the range 0 to 1 on purpose.
 * Only `Spring` clamps its input, so callers keep the ratio within 0 to 1.
 */
#include "engine/loop/easing.h"

#include <algorithm>
#include <cmath>

#include "engine/math/portable.h"
#include "engine/math/scalar.h"

namespace vostrel {
namespace {

constexpr float kBack = 1.70158f;

template <int kExponent>
float Power(float t) {
  float result = t;
  for (int i = 1; i < kExponent; ++i) result *= t;
  return result;
}

float Expo(float t) { return portable::Exp2(10 * (t - 1)); }

// Beyond 1 the root would be of a negative number and give NaN.
float Circ(float t) { return 1 - std::sqrt(1 - t * t); }

// The result is negative until t reaches strength / (strength + 1), about 0.63 for `kBack`, and is
// 1 at t = 1 whatever the strength.
auto Back(float strength) {
  return [strength](float t) { return t * t * ((strength + 1) * t - strength); };
}

/// An In equation played backwards.
float Out(auto in, float t) { return 1 - in(1 - t); }

/// An In equation for the first half and its Out for the second.
float InOut(auto in, float t) {
  // With `Power<2>`, t = 0.25 gives u = 0.5 and 0.5 * 0.25 = 0.125, while t = 0.75 gives u = 1.5
  // and 0.5 * (2 - 0.25) = 0.875.
  const float u = 2 * t;
  return 0.5f * (u < 1 ? in(u) : 2 - in(2 - u));
}

// A rise to 1 followed by three shrinking dips. At overshoot 1 the landings are at about 0.364,
// 0.727 and 0.909, and the dips go down to 0.75, 0.9375 and 0.984.
float OutBounce(float t, float overshoot) {
  const auto landing = [&](float share) { return 1 - share * overshoot / 2.75f; };
  const auto arc = [&](float begin, float end, float depth) {
    // An arc's half width grows with `overshoot` and its depth with the square, so each arc meets
    // 1 at both ends and the curve has no jumps.
    return 7.5625f * Power<2>(t - (begin + end) / 2) + 1 - depth * overshoot * overshoot;
  };
  const float first = landing(1.75f);
  const float second = landing(0.75f);
  const float third = landing(0.25f);
  if (t < first) return 1 / first / first * t * t;
  if (t < second) return arc(first, second, 0.25f);
  if (t < third) return arc(second, third, 0.0625f);
  return arc(third, 1, 0.015625f);
}

float InBounce(float t) { return 1 - OutBounce(1 - t, 1); }

// The quarter period of shift makes this -1 at t = 0, which lets the elastic curves meet their
// ends at overshoot 1.
float Wave(float t, float period) { return portable::Sin((t - period * 0.25f) * 2 * kPi / period); }

/// Only an overshoot above 1 is faded: at `weight` 0 it is 1, at 1 it is itself.
float Faded(float overshoot, float weight) { return overshoot > 1 ? 1 + weight * (overshoot - 1) : overshoot; }

float InElastic(float t, float overshoot, float period) {
  // The equation only comes near its ends, so they are returned exactly.
  if (t == 0 || t == 1) return t;
  // Without the fade a larger overshoot would end above 1. For overshoot 2, t = 0.8 gives weight
  // 0.5 and so 1.5, and at t = 1 it is down to 1.
  if (t > 0.6f) overshoot = Faded(overshoot, (1 - t) / 0.4f);
  return -overshoot * Expo(t) * Wave(t - 1, period);
}

float OutElastic(float t, float overshoot, float period) {
  if (t == 0 || t == 1) return t;
  if (t < 0.4f) overshoot = Faded(overshoot, t / 0.4f);
  return 1 + overshoot * portable::Exp2(-10 * t) * Wave(t, period);
}

float InOutElastic(float t, float overshoot, float period) {
  if (t == 0 || t == 1) return t;
  const float u = 2 * t;
  if (u < 0.2f) {
    overshoot = Faded(overshoot, u / 0.2f);
  } else if (u > 0.8f) {
    overshoot = Faded(overshoot, (1 - u) / 0.2f);
  }
  // At the middle, u = 1, an overshoot of 1 gives a swing of -0.5, so both halves meet at 0.5.
  const float swing = 0.5f * overshoot * portable::Exp2(-10 * std::abs(u - 1)) * Wave(u - 1, period);
  return u < 1 ? -swing : 1 + swing;
}

float Spring(float t) {
  // Past 1 the power below would have a negative base.
  t = std::clamp(t, 0.0f, 1.0f);
  const float swing = portable::Sin(kPi * t * (0.2f + 2.5f * Power<3>(t))) * portable::Pow(1 - t, 2.2f);
  return (t + swing) * (1 + 1.2f * (1 - t));
}

/// Out to the full change, across to its opposite and back.
float Shake(float t) { return portable::Sin(2 * kPi * t); }

/// Out to the full change, then three ever smaller swings.
float Punch(float t) {
  constexpr float kPeak = 0.125f;
  // The first peak, at t = 0.125, has full height because of the cap at 1. After it the cube
  // shrinks the swings: at t = 0.375 the result is about -0.36.
  return portable::Sin(4 * kPi * t) * std::min(1.0f, Power<3>((1 - t) / (1 - kPeak)));
}

}  // namespace

float EaseFactor(Ease ease, float ratio, float overshoot, float period) {
  const float t = ratio;
  switch (ease) {
    case Ease::InQuad:
      return Power<2>(t);
    case Ease::OutQuad:
      return Out(Power<2>, t);
    case Ease::InOutQuad:
      return InOut(Power<2>, t);
    case Ease::InCubic:
      return Power<3>(t);
    case Ease::OutCubic:
      return Out(Power<3>, t);
    case Ease::InOutCubic:
      return InOut(Power<3>, t);
    case Ease::InQuart:
      return Power<4>(t);
    case Ease::OutQuart:
      return Out(Power<4>, t);
    case Ease::InOutQuart:
      return InOut(Power<4>, t);
    case Ease::InQuint:
      return Power<5>(t);
    case Ease::OutQuint:
      return Out(Power<5>, t);
    case Ease::InOutQuint:
      return InOut(Power<5>, t);
    case Ease::InSine:
      return 1 - portable::Cos(t * kPi / 2);
    case Ease::OutSine:
      return portable::Sin(t * kPi / 2);
    case Ease::InOutSine:
      return -0.5f * (portable::Cos(kPi * t) - 1);
    case Ease::InExpo:
      return Expo(t);
    case Ease::OutExpo:
      return Out(Expo, t);
    case Ease::InOutExpo:
      return InOut(Expo, t);
    case Ease::InCirc:
      return Circ(t);
    case Ease::OutCirc:
      return Out(Circ, t);
    case Ease::InOutCirc:
      return InOut(Circ, t);
    case Ease::InBounce:
      return InBounce(t);
    case Ease::OutBounce:
      return OutBounce(t, overshoot);
    case Ease::InOutBounce:
      return InOut(InBounce, t);
    case Ease::InBack:
      return Back(kBack * overshoot)(t);
    case Ease::OutBack:
      return Out(Back(kBack * overshoot), t);
    case Ease::InOutBack:
      return InOut(Back(kBack * overshoot * 1.525f * overshoot), t);
    case Ease::InElastic:
      return InElastic(t, overshoot, period);
    case Ease::OutElastic:
      return OutElastic(t, overshoot, period);
    case Ease::InOutElastic:
      return InOutElastic(t, overshoot, period);
    case Ease::Spring:
      return Spring(t);
    case Ease::Shake:
      return Shake(t);
    case Ease::Punch:
      return Punch(t);
    default:
      return t;
  }
}

}  // namespace vostrel
