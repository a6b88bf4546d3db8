/*
 * Plays a combat number in stages chained by tween completions. `Show` scatters the widget and
 * scales its part up from nothing, `_Leave` waits and then lifts and fades it, and the later of
 * those two tweens calls `Complete`. Subclasses supply the part and the way to fade it. `Hide`
 * cancels what still runs and restores position and fade for the next use.
 */
#include "world/overlay/combat_numbers.h"

#include <algorithm>

#include "engine/canvas/graphic.h"
#include "engine/canvas/masks.h"
#include "engine/loop/random.h"
#include "engine/scene/fields.h"
#include "ui/widgets/ui_sprite_numbers.h"

namespace vostrel {
namespace {

// Each name belongs to the type at the same position.
const ComponentRegistration<EntityDamageUI, EntityCureUI, EntityDodgeUI> kRegistration{"EntityDamageUI", "EntityCureUI",
                                                                                       "EntityDodgeUI"};

constexpr float kShortestStay = 0.1f;

}  // namespace

void CombatNumberUI::Fields(FieldList& fields) {
  fields("stayTime", stayTime);
  fields("alphaTime", alphaTime);
  fields("moveDis", moveDis);
  fields("moveTime", moveTime);
  fields("scaleTime", scaleTime);
  fields("scale", scale);
}

RectTransform& CombatNumberUI::_AnimatedPart() const {
  RectTransform* part = _NamedPart();
  return part ? *part : *object()->MakeRect();
}

// The resting place is read once, before `Show` first scatters the widget; read again later, the
// offsets would add up from use to use. The times are limited here too: a `stayTime` of 0 becomes
// 0.1, and a `moveTime` of 1.5 with an `alphaTime` of 1 becomes 1.
void CombatNumberUI::_InitOnce() {
  if (std::exchange(_isInit, true)) return;
  _pos = object()->MakeRect()->anchoredPosition();
  stayTime = std::max(stayTime, kShortestStay);
  moveTime = std::min(moveTime, alphaTime);
  _InitFade(_AnimatedPart());
}

void CombatNumberUI::Show() {
  _InitOnce();
  rectTransform()->SetAnchoredPosition(
      _pos + Vector2{Random::Range(_scatterMin.x, _scatterMax.x), Random::Range(_scatterMin.y, _scatterMax.y)});
  EntityCacheUI::Show();
  RectTransform& part = _AnimatedPart();
  part.SetLocalScale(Vector3::kZero);
  _scaleTweenId = Tween::Scale(&part, scale, scaleTime).OnComplete({this, &CombatNumberUI::_Leave}).id();
}

// With the default times the pop takes 0.5, the stay 0.5 and the fade 1, so `Complete` comes about
// 2 seconds after `Show`.
void CombatNumberUI::_Leave() {
  RectTransform& part = _AnimatedPart();
  const Action done{this, &CombatNumberUI::_OnLeaveTweenDone};
  _leaveTweensLeft = 2;
  _alphaTweenId = _FadeOut().SetDelay(stayTime).OnComplete(done).id();
  _moveTweenId = Tween::MoveAnchored(&part, part.anchoredPosition3D() + Vector3::kUp * moveDis, moveTime)
                     .SetDelay(stayTime)
                     .OnComplete(done)
                     .id();
}

void CombatNumberUI::_OnLeaveTweenDone() {
  if (--_leaveTweensLeft == 0) Complete();
}

void CombatNumberUI::Hide() {
  EntityCacheUI::Hide();
  // Before the first showing there is no fade to restore: a dodge number would paint `miss` with a
  // `_color` not yet read.
  if (!_isInit) return;
  for (const int tweenId : {_scaleTweenId, _alphaTweenId, _moveTweenId}) Tween::Cancel(tweenId);
  _AnimatedPart().SetAnchoredPosition(Vector2::kZero);
  _ResetFade();
}

void DigitsNumberUI::Fields(FieldList& fields) {
  CombatNumberUI::Fields(fields);
  fields("root", root);
  fields("spriteNums", spriteNums);
}

void DigitsNumberUI::SetNumber(int val) {
  if (spriteNums) spriteNums->SetNumber(val);
}

void DigitsNumberUI::_InitFade(RectTransform& part) { _alphaGroup = part.object()->GetOrAddComponent<AlphaGroup>(); }

Tween DigitsNumberUI::_FadeOut() {
  return Tween::To<&AlphaGroup::alpha, &AlphaGroup::SetAlpha>(_alphaGroup.get(), 0, alphaTime);
}

void DigitsNumberUI::_ResetFade() {
  if (_alphaGroup) _alphaGroup->SetAlpha(1);
}

EntityDamageUI::EntityDamageUI() {
  _scatterMin = {-40, 0};
  _scatterMax = {40, 80};
}

void EntityDamageUI::Fields(FieldList& fields) {
  DigitsNumberUI::Fields(fields);
  fields("crit", crit);
  fields("block", block);
}

// Bit 11 is 2048 and bit 12 is 4096, so 6144 shows both markers. Both are set on each call, as a
// reused widget keeps its last state.
void EntityDamageUI::SetDmg(int dmgType, int val) {
  if (crit) crit->SetActive((dmgType & 1 << kCritBit) != 0);
  if (block) block->SetActive((dmgType & 1 << kBlockBit) != 0);
  SetNumber(val);
}

void EntityDodgeUI::Fields(FieldList& fields) {
  CombatNumberUI::Fields(fields);
  fields("miss", miss);
}

void EntityDodgeUI::Show() {
  CombatNumberUI::Show();
  // Must follow the base call, which reads `_color` on first use. It brings back the template's
  // alpha, where `_ResetFade` left 1.
  if (miss) miss->SetColor(_color);
}

RectTransform* EntityDodgeUI::_NamedPart() const { return miss ? miss->rectTransform() : nullptr; }

void EntityDodgeUI::_InitFade(RectTransform&) {
  if (miss) _color = miss->color();
}

Tween EntityDodgeUI::_FadeOut() {
  // `_Leave` counts two completions, so it needs a tween even when there is nothing to fade.
  if (!miss) return Tween::DelayedCall(alphaTime, nullptr);
  return Tween::To<&Graphic::color, &Graphic::SetColor>(miss.get(), _color.WithAlpha(0), alphaTime);
}

void EntityDodgeUI::_ResetFade() {
  if (miss) miss->SetColor(_color.WithAlpha(1));
}

}  // namespace vostrel
