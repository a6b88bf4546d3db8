#pragma once

#include "engine/loop/tween.h"
#include "world/overlay/entity_cache_ui.h"

namespace vostrel {

class AlphaGroup;
class Graphic;
class UISpriteNumbers;

/// The showing that all combat numbers share: near its resting place it pops up, stays, then rises and fades. Times are
/// seconds and distances canvas units.
class CombatNumberUI : public EntityCacheUI {
 public:
  void Show() override;
  void Hide() override;
  void Fields(FieldList& fields) override;

  float stayTime = 0.5f;
  float alphaTime = 1;
  float moveDis = 5;
  float moveTime = 1;
  float scaleTime = 0.5f;
  Vector3 scale{1.5f, 1.5f, 1};

 protected:
  /// The corners of the area, around the resting place, in which it appears.
  Vector2 _scatterMin{-20, -20};
  Vector2 _scatterMax{20, 40};

 private:
  /// Null in a template that names none; the widget's own rectangle then moves.
  virtual RectTransform* _NamedPart() const = 0;
  /// Once, before the first showing.
  virtual void _InitFade(RectTransform& part) = 0;
  virtual Tween _FadeOut() = 0;
  virtual void _ResetFade() = 0;

  RectTransform& _AnimatedPart() const;
  void _InitOnce();
  void _Leave();
  void _OnLeaveTweenDone();

  bool _isInit = false;
  Vector2 _pos;
  int _scaleTweenId = 0;
  int _alphaTweenId = 0;
  int _moveTweenId = 0;
  int _leaveTweensLeft = 0;
};

/// A combat number made of digit sprites.
class DigitsNumberUI : public CombatNumberUI {
 public:
  void Fields(FieldList& fields) override;

  /// The part that moves.
  Weak<RectTransform> root;
  Weak<UISpriteNumbers> spriteNums;

 protected:
  void SetNumber(int val);

 private:
  RectTransform* _NamedPart() const override { return root.get(); }
  void _InitFade(RectTransform& part) override;
  Tween _FadeOut() override;
  void _ResetFade() override;

  Weak<AlphaGroup> _alphaGroup;
};

class EntityDamageUI final : public DigitsNumberUI {
 public:
  /// The bits of a damage type that show the two markers.
  static constexpr int kCritBit = 11;
  static constexpr int kBlockBit = 12;

  EntityDamageUI();
  EntityUIType uiType() const override { return EntityUIType::DmgUI; }
  void SetDmg(int dmgType, int val);
  void Fields(FieldList& fields) override;

  Weak<SceneObject> crit;
  Weak<SceneObject> block;
};

class EntityCureUI final : public DigitsNumberUI {
 public:
  EntityUIType uiType() const override { return EntityUIType::CureUI; }
  void SetCure(int val) { SetNumber(val); }
};

class EntityDodgeUI final : public CombatNumberUI {
 public:
  EntityDodgeUI() { scale = {2, 2, 1}; }
  EntityUIType uiType() const override { return EntityUIType::DodgeUI; }
  void Show() override;
  void Fields(FieldList& fields) override;

  Weak<Graphic> miss;

 private:
  RectTransform* _NamedPart() const override;
  void _InitFade(RectTransform& part) override;
  Tween _FadeOut() override;
  void _ResetFade() override;

  Color _color;
};

}  // namespace vostrel
