#pragma once

namespace vostrel {

/// How a tween spreads its change over its time. The scripts pass these numbers.
enum class Ease {
  None,
  Linear,
  OutQuad,
  InQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBounce,
  OutBounce,
  InOutBounce,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  Spring,
  Shake,
  Punch,
  Once,
  Clamp,
  PingPong,
  Curve,
};

/// The share of the change that is made once `ratio` of the time has passed; an ease with no equation is linear.
/// `overshoot` shapes OutBounce, Back and Elastic, `period` only Elastic. The Expo equations miss their ends by 2^-10.
float EaseFactor(Ease ease, float ratio, float overshoot = 1, float period = 0.3f);

/// Whether the ease swings about the start value and ends on it.
constexpr bool ReturnsToStart(Ease ease) { return ease == Ease::Shake || ease == Ease::Punch; }

}  // namespace vostrel
