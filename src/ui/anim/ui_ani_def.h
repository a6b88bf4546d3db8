#pragma once

#include "engine/loop/tween.h"

namespace vostrel {

class AlphaGroup;
class Graphic;

enum class UIAniType { Dummy, Move, Scale, Rotate, Alpha, Color, Active, InActive, Fill, Sound, Effect, SetMask };

enum class UIAniLoopType { Once, PingPong, Loop };

/// A step's ease.
enum class UIAniMethod {
  Linear,
  OutQuad,
  InQuad,
  InBounce,
  OutBounce,
  AnimationCurve,
  InBack,
  OutBack,
  InOutQuart,
  InOutBounce,
  InOutElastic,
  InOutExpo,
  InOutSine,
  InOutQuint,
  Spring,
  Shake,
};

/// `OutQuad` and `InOutQuart` both give the in-out quadratic ease, and an unknown method the linear one.
Ease GetTweenType(UIAniMethod method);
/// An unknown type plays once.
TweenLoop GetTweenLoopType(UIAniLoopType loopType);

/// The fades of animations and of the scripts' tweens. A graphic keeps the rest of its colour.
void SetGraphicAlpha(Graphic& graphic, float alpha);
Tween TweenAlpha(Graphic& graphic, float to, float seconds);
Tween TweenAlpha(AlphaGroup& group, float to, float seconds);

}  // namespace vostrel
