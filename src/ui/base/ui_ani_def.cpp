/*
 * Reads the animation enums from JSON, translates them into the tween engine's eases and loops,
 * and builds the alpha fades. Reading lets unknown numbers through, so the translations have to
 * give a result for values outside the enums.
 */
#include "ui/base/ui_ani_def.h"

#include <array>

#include "engine/canvas/graphic.h"
#include "engine/canvas/masks.h"
#include "engine/scene/fields.h"

namespace vostrel {
namespace {

// Tween::To takes a getter and a setter; this is the one that pairs with SetGraphicAlpha.
float GraphicAlpha(const Graphic& graphic) { return graphic.color().a; }

/// An enumerator's name, or any number.
template <class E>
E ReadOpenEnum(const JsonView& json) {
  return static_cast<E>(json.IsString() ? ReadEnumerator(json, EnumEntries<E>()) : json.AsInt());
}

}  // namespace

void ReadField(UIAniType& value, const JsonView& json, const FieldContext&) { value = ReadOpenEnum<UIAniType>(json); }
void ReadField(UIAniMethod& value, const JsonView& json, const FieldContext&) {
  value = ReadOpenEnum<UIAniMethod>(json);
}
void ReadField(UIAniLoopType& value, const JsonView& json, const FieldContext&) {
  value = ReadOpenEnum<UIAniLoopType>(json);
}

Ease GetTweenType(UIAniMethod method) {
  using enum Ease;
  // Indexed by UIAniMethod, so the order must follow its enumerators: AnimationCurve is 5, and
  // entry 5 is Curve.
  static constexpr std::array kEases{Linear,    InOutQuad,  InQuad,    InBounce,    OutBounce,    Curve,
                                     InBack,    OutBack,    InOutQuad, InOutBounce, InOutElastic, InOutExpo,
                                     InOutSine, InOutQuint, Spring,    Shake};
  // The unsigned cast makes a negative number huge, so one comparison covers both ends: 15 gives
  // Shake, while 16 and -1 give Linear.
  const auto index = static_cast<size_t>(method);
  return index < kEases.size() ? kEases[index] : Linear;
}

TweenLoop GetTweenLoopType(UIAniLoopType loopType) {
  if (loopType == UIAniLoopType::PingPong) return TweenLoop::PingPong;
  return loopType == UIAniLoopType::Loop ? TweenLoop::Restart : TweenLoop::Once;
}

void SetGraphicAlpha(Graphic& graphic, float alpha) {
  Color color = graphic.color();
  color.a = alpha;
  graphic.SetColor(color);
}

Tween TweenAlpha(Graphic& graphic, float to, float seconds) {
  return Tween::To<GraphicAlpha, SetGraphicAlpha>(&graphic, to, seconds);
}

Tween TweenAlpha(AlphaGroup& group, float to, float seconds) {
  return Tween::To<&AlphaGroup::alpha, &AlphaGroup::SetAlpha>(&group, to, seconds);
}

}  // namespace vostrel
