#pragma once

#include "engine/loop/tween.h"

namespace vostrel {

class AlphaGroup;
struct FieldContext;
class Graphic;
class JsonView;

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

/// As stored fields these take any number: one that the player does not know must not cost a window its whole asset.
void ReadField(UIAniType& value, const JsonView& json, const FieldContext&);
void ReadField(UIAniMethod& value, const JsonView& json, const FieldContext&);
void ReadField(UIAniLoopType& value, const JsonView& json, const FieldContext&);

/// `OutQuad` and `InOutQuart` both give the in-out quadratic ease, and an unknown method the linear one.
Ease GetTweenType(UIAniMethod method);
/// An unknown type plays once.
TweenLoop GetTweenLoopType(UIAniLoopType loopType);

/// The fades of animations and of the scripts' tweens. A graphic keeps the rest of its colour.
void SetGraphicAlpha(Graphic& graphic, float alpha);
Tween TweenAlpha(Graphic& graphic, float to, float seconds);
Tween TweenAlpha(AlphaGroup& group, float to, float seconds);

}  // namespace vostrel
