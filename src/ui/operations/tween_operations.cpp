/*
 * Starts tweens on a window's children for scripts and returns their ids, or 0 when the child or
 * component is missing. Each starter builds the tween for its own property, then hands it to
 * `Finish`, which adds looping and the script callback and reads the id. Moves along one axis also
 * pass through `WithEase`, and fades choose their target by child count in `FadingGroup`.
 * `Tween_Cancel` needs no id, as it works by the child's object.
 */
#include "ui/operations/tween_operations.h"

#include <cmath>

#include "app/services/multi_lang_mgr.h"
#include "engine/base/format.h"
#include "engine/base/numbers.h"
#include "engine/canvas/masks.h"
#include "engine/canvas/text/game_text.h"
#include "ui/operations/child_lookup.h"
#include "ui/widgets/ui_custom_curve.h"

namespace vostrel {
namespace {

int Finish(Tween tween, const UIBehaviour& ui, UIAniLoopType loopType, const LuaFunction& onComplete = {},
           int loopCount = 0) {
  // An omitted `onComplete` arrives as an empty `LuaFunction` and takes the same path as a real
  // one.
  return tween.SetLoop(GetTweenLoopType(loopType), loopCount).OnComplete(ui.ScriptCallback<>(onComplete)).id();
}

Tween WithEase(Tween tween, const RectTransform& child, int easyType) {
  // The custom value is kept out of the cast and handled below; other numbers are taken as an
  // `Ease` unchecked.
  if (easyType != kCustomCurveEase) return tween.SetEase(static_cast<Ease>(easyType));
  const auto* custom = child.object()->GetComponent<UICustomCurve>();
  // If the child carries no curve, the tween goes back unchanged, without any easing set here.
  return custom ? tween.SetCurve(custom->curve) : tween;
}

/// Null for a graphic with fewer children than that.
AlphaGroup* FadingGroup(const Graphic& graphic, int minChildCount) {
  // Adds the group on first use, and it stays on the object. With a minimum of 2, a graphic with
  // one child gives null and one with two children gives a group.
  return graphic.transform()->childCount() >= minChildCount ? graphic.object()->GetOrAddComponent<AlphaGroup>()
                                                            : nullptr;
}

}  // namespace

int Tween_Move(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, float time, float x, float y,
               UIAniLoopType loopType, const LuaFunction& onComplete) {
  auto* child = CheckComponent<RectTransform>(ui, uiName, funName);
  return child ? Finish(Tween::MoveAnchored(child, {x, y, 0}, time), ui, loopType, onComplete) : 0;
}

int Tween_MoveX(UIBehaviour& ui, std::string_view uiName, float moveTime, float to, int easyType,
                const LuaFunction& onComplete) {
  // Both axes report under one name.
  auto* child = CheckComponent<RectTransform>(ui, uiName, "Tween_MoveY");
  if (!child) return 0;
  // Always runs once, as there is no loop parameter, unlike `Tween_MoveY`.
  return Finish(WithEase(Tween::MoveAnchoredX(child, to, moveTime), *child, easyType), ui, UIAniLoopType::Once,
                onComplete);
}

int Tween_MoveY(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, float moveTime, float to,
                UIAniLoopType loopType, int easyType, const LuaFunction& onComplete) {
  auto* child = CheckComponent<RectTransform>(ui, uiName, funName);
  if (!child) return 0;
  return Finish(WithEase(Tween::MoveAnchoredY(child, to, moveTime), *child, easyType), ui, loopType, onComplete);
}

int Tween_AlphaDelay(UIBehaviour& ui, std::string_view uiName, float time, float to, float delayTime,
                     UIAniLoopType loopType) {
  auto* graphic = CheckComponent<Graphic>(ui, uiName, "Tween_Alpha");
  if (!graphic) return 0;
  // One child is enough for a group here, while `Tween_Alpha` asks for two. A graphic with exactly
  // one child is thus faded through its group here and directly there.
  AlphaGroup* group = FadingGroup(*graphic, 1);
  const Tween tween = group ? TweenAlpha(*group, to, time) : TweenAlpha(*graphic, to, time);
  return Finish(tween.SetDelay(delayTime), ui, loopType);
}

int Tween_Alpha(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, float time, float from, float to,
                UIAniLoopType loopType) {
  auto* graphic = CheckComponent<Graphic>(ui, uiName, funName);
  if (!graphic) return 0;
  if (AlphaGroup* group = FadingGroup(*graphic, 2)) {
    // Writes the start value at once, so the fade begins at `from` whatever alpha the group had.
    group->SetAlpha(from);
    return Finish(TweenAlpha(*group, to, time), ui, loopType);
  }
  SetGraphicAlpha(*graphic, from);
  return Finish(TweenAlpha(*graphic, to, time), ui, loopType);
}

int Tween_Scale(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, float time, float x, float y,
                UIAniLoopType loopType, Ease easeType, int loopCount, const LuaFunction& onComplete) {
  Transform* child = CheckChild(ui, uiName, funName);
  // The ease is applied directly and not through `WithEase`, so a custom curve on the child is not
  // read. This is the only starter that passes a loop count; z is scaled to 1.
  return child ? Finish(Tween::Scale(child, {x, y, 1}, time).SetEase(easeType), ui, loopType, onComplete, loopCount)
               : 0;
}

int Tween_Value(UIBehaviour& ui, std::string_view uiName, float from, float to, float time,
                std::optional<std::string> textId, const LuaFunction& onComplete) {
  auto* text = CheckComponent<GameText>(ui, uiName, "Tween_Value Text");
  if (!text) return 0;
  // The text id is moved into the closure because the updates run after this function has
  // returned.
  auto show = [text, textId = std::move(textId)](float value) {
    // Rounds up, so 2.1 shows as 3, and limits values beyond the int range instead of casting them
    // directly.
    const int number = SaturatingInt(std::ceil(value));
    text->SetText(textId ? Format(MultiLangMgr::GetTextId(*textId), number) : std::to_string(number));
  };
  // Names the text's object as the target, which lets `Tween_Cancel` on the same child find this
  // value tween.
  return Finish(Tween::Value(from, to, time, {text, std::move(show)}).SetTarget(text->object()), ui,
                UIAniLoopType::Once, onComplete);
}

void Tween_Cancel(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName) {
  // Works on the whole object, so it ends its other tweens too, not just the latest one.
  if (const Transform* child = CheckChild(ui, uiName, funName)) Tween::CancelAll(child->object());
}

}  // namespace vostrel
