/*
 * Moves a value from a start towards an end by the factor that `EaseFactor` returns for an
 * equation and a ratio. Most members are constant pointers to instances of two private templates,
 * so they can be called or passed on like plain functions. The ratio is handed on as it comes,
 * without clamping.
 */
#pragma once

#include "engine/loop/easing.h"
#include "engine/math/vector.h"

namespace vostrel {

/// The engine's easing equations as functions of a start, a change (or an end) and the ratio of time passed.
class CurveLib {
  // The equation is a template argument rather than a parameter, so that every instance has one
  // signature and fits one pointer type. From x = 1 with a change of 4, a factor of 0.5 gives 3.
  template <Ease kEase>
  static Vector3 _Plain(Vector3 from, Vector3 diff, float ratioPassed) {
    return from + diff * EaseFactor(kEase, ratioPassed);
  }

  // A factor above 1 carries the result past the end: from 0 with a change of 10, 1.1 gives 11.
  template <Ease kEase>
  static Vector3 _Overshooting(Vector3 from, Vector3 diff, float ratioPassed, float overshoot) {
    return from + diff * EaseFactor(kEase, ratioPassed, overshoot);
  }

 public:
  static constexpr auto easeLinear = _Plain<Ease::Linear>;
  static constexpr auto easeSpring = _Plain<Ease::Spring>;
  static constexpr auto easeInQuad = _Plain<Ease::InQuad>;
  static constexpr auto easeOutQuad = _Plain<Ease::OutQuad>;
  static constexpr auto easeInOutQuad = _Plain<Ease::InOutQuad>;
  static constexpr auto easeInCubic = _Plain<Ease::InCubic>;
  static constexpr auto easeOutCubic = _Plain<Ease::OutCubic>;
  static constexpr auto easeInOutCubic = _Plain<Ease::InOutCubic>;
  static constexpr auto easeInQuart = _Plain<Ease::InQuart>;
  static constexpr auto easeOutQuart = _Plain<Ease::OutQuart>;
  static constexpr auto easeInOutQuart = _Plain<Ease::InOutQuart>;
  static constexpr auto easeInQuint = _Plain<Ease::InQuint>;
  static constexpr auto easeOutQuint = _Plain<Ease::OutQuint>;
  static constexpr auto easeInOutQuint = _Plain<Ease::InOutQuint>;
  static constexpr auto easeInSine = _Plain<Ease::InSine>;
  static constexpr auto easeOutSine = _Plain<Ease::OutSine>;
  static constexpr auto easeInOutSine = _Plain<Ease::InOutSine>;
  static constexpr auto easeInExpo = _Plain<Ease::InExpo>;
  static constexpr auto easeOutExpo = _Plain<Ease::OutExpo>;
  static constexpr auto easeInOutExpo = _Plain<Ease::InOutExpo>;
  static constexpr auto easeInCirc = _Plain<Ease::InCirc>;
  static constexpr auto easeOutCirc = _Plain<Ease::OutCirc>;
  static constexpr auto easeInOutCirc = _Plain<Ease::InOutCirc>;
  static constexpr auto easeInOutBounce = _Plain<Ease::InOutBounce>;
  // These take a fourth argument, so their pointer type differs from that of the members above and
  // one variable cannot hold both.
  static constexpr auto easeInBack = _Overshooting<Ease::InBack>;
  static constexpr auto easeOutBack = _Overshooting<Ease::OutBack>;
  static constexpr auto easeInOutBack = _Overshooting<Ease::InOutBack>;

  // Both names are overloaded for vectors and floats, which a variable cannot be, so they are real
  // functions. The vector forms take a change.
  static Vector3 easeInBounce(Vector3 from, Vector3 diff, float ratioPassed) {
    return _Plain<Ease::InBounce>(from, diff, ratioPassed);
  }
  static Vector3 easeOutBounce(Vector3 from, Vector3 diff, float ratioPassed, float overshoot) {
    return _Overshooting<Ease::OutBounce>(from, diff, ratioPassed, overshoot);
  }
  // The float forms take the end value, not the change: from 2 to 10, a factor of 0.25 gives 2 + 8
  // * 0.25 = 4. Passing a change here would be off by `start` times the factor.
  static float easeInBounce(float start, float end, float val) {
    return start + (end - start) * EaseFactor(Ease::InBounce, val);
  }
  static float easeOutBounce(float start, float end, float val) {
    return start + (end - start) * EaseFactor(Ease::OutBounce, val);
  }

  // The Elastic equations take the end value, of a float or of a vector.
  template <class T>
  static T easeInElastic(T from, T to, float ratioPassed, float overshoot, float period) {
    // The change is worked out here, so a factor of 0 gives `from` and 1 gives `to`, up to
    // rounding. From 4 to 10, a factor of 1.2 swings out to 11.2. Both ends must be of the same
    // type for `T` to be deduced.
    return from + (to - from) * EaseFactor(Ease::InElastic, ratioPassed, overshoot, period);
  }
  template <class T>
  static T easeOutElastic(T from, T to, float ratioPassed, float overshoot, float period) {
    return from + (to - from) * EaseFactor(Ease::OutElastic, ratioPassed, overshoot, period);
  }
  template <class T>
  static T easeInOutElastic(T from, T to, float ratioPassed, float overshoot, float period) {
    return from + (to - from) * EaseFactor(Ease::InOutElastic, ratioPassed, overshoot, period);
  }
};

}  // namespace vostrel
