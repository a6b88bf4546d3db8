#pragma once

#include <cstdint>
#include <memory>

#include "core/entity/cmd.h"
#include "core/pools/pooled.h"
#include "world/battle/range.h"

namespace vostrel {

class Entity;
struct SkillCfg;

enum class SkillTargetType { None = -1, Enemy, Friendly, Self };

/// One skill of one entity: when it is ready, whom it may hit, and the cast that starts its action set.
class ISkill : public IReusableObj, public Tracked {
 public:
  /// `index` is the skill's bit in the carrier's prepare mask.
  void Init(Entity& carrier, int index, std::shared_ptr<const SkillCfg> cfg);
  void OnReuse() override;

  const SkillCfg& cfg() const { return *_cfg; }
  int skillId() const;
  int weight() const;
  SkillTargetType targetType() const { return _targetType; }
  /// Null when the tables give it none.
  const IRange* atkRange() const { return _atkRange.get(); }
  virtual bool IsNormakAtk() const = 0;
  /// The damage row of a cast's hit number `times`, counted from 1; 0 when the skill has none.
  int GetSkillDmgId(int times) const;

  /// Milliseconds added to the cooldown of later casts.
  int addCDTime() const { return _addCDTime; }
  void SetAddCDTime(int milliseconds) { _addCDTime = milliseconds; }
  /// Milliseconds of cooldown left; negative once it is over.
  int64_t GetCDTime() const;
  bool IsInCDTime() const { return !_IsByTimes() && GetCDTime() > 0; }
  bool IsHasTimes() const { return !_IsByTimes() || _skillTimes > 0; }
  virtual bool IsCanCast() const;

  bool IsCanAttack(const Entity& target) const;
  /// The nearest hittable entity that the skill may attack within a range, or null.
  Entity* FindRangeTarget(const IRange* range) const;
  Entity* FindAtkRangeTarget() const { return FindRangeTarget(atkRange()); }
  /// The nearest of all entities that the skill may attack, or null.
  Entity* FindNearestSkillTarget() const;

  /// A refused cast spends nothing.
  bool DoCast(Entity* target);

 protected:
  /// It owns the skill.
  Entity* _carrier = nullptr;

 private:
  bool _IsByTimes() const;
  bool _StartActionSet(Entity* target);
  void _OnSkillCastSuccess();
  void _StartRefill();
  void _OnAddSkillTimes();
  void _OnSkillLockTimeout();

  std::shared_ptr<const SkillCfg> _cfg;
  Pooled<IRange> _atkRange;
  SkillTargetType _targetType = SkillTargetType::None;
  int _index = 0;
  int _addCDTime = 0;
  /// When the cooldown ends, on the client clock.
  int64_t _cdTime = 0;
  /// Charges left.
  int _skillTimes = 0;
  int _timesTimerId = 0;
  int _lockTimerId = 0;
};

/// An active skill.
class SkillObject final : public ISkill {
 public:
  bool IsNormakAtk() const override { return false; }
  bool IsCanCast() const override;
};

/// The normal attack.
class AtkObject final : public ISkill {
 public:
  bool IsNormakAtk() const override { return true; }
  bool IsCanCast() const override;
};

/// Asks for a skill of an entity to be cast. Action sets issue it; no handler is installed.
struct OnCastSkillCmd final : SingletonCmd<OnCastSkillCmd> {
  int rid = 0;
  int skillId = 0;
};

}  // namespace vostrel
