#pragma once

// How the three sources of a hit reach `ReceiveDmg`.

#include "core/entity/cmd.h"
#include "world/entity/fight_attribs.h"

namespace vostrel {

class Entity;
class IProjectile;
class IRange;

/// What one hit of a skill needs of the action that deals it.
class ISkillAtkSources {
 public:
  /// The attacker.
  virtual int rid() const = 0;
  virtual int skillId() const = 0;
  /// The row of the hit area.
  virtual int rangeId() const = 0;
  /// The hit's number within the cast, counted from 1.
  virtual int whichTimes() const = 0;
  /// Played on each target; 0 for none.
  virtual int hitFxId() const = 0;
  /// 0 or less is no limit.
  virtual int maxAttackNum() const = 0;
  /// Whether a limit keeps the nearest targets, and not the first that are met.
  virtual bool isUseSelectType() const = 0;
  virtual const IRange& atkRange() const = 0;
  virtual void OnHasHitTarget() = 0;

 protected:
  ~ISkillAtkSources() = default;
};

/// An attacker's attributes at one moment.
struct IDmgAttribs {
  static IDmgAttribs Of(const Entity& entity);

  int rid = 0;
  int cfgType = 0;
  int cfgSubType = 0;
  int cfgAttackType = 0;
  int hp = 0;
  int maxHp = 0;
#define VOSTREL_ATTRIB(number, Type, name, Name) Type name = 0;
  VOSTREL_HIT_ATTRIBS(VOSTREL_ATTRIB)
#undef VOSTREL_ATTRIB
};

struct OnSkillAttackCmd final : SingletonCmd<OnSkillAttackCmd> {
  ISkillAtkSources* atkSources = nullptr;

 private:
  void OnAfterCall() override { atkSources = nullptr; }
};

/// Answers whether anything was hit.
struct OnAmmoAttackCmd final : SingletonCmd<OnAmmoAttackCmd> {
  int skillId = 0;
  /// How many more targets the projectile may hit; 0 or less is no limit.
  int maxHitTimes = 0;
  IProjectile* projectile = nullptr;

 private:
  void OnAfterCall() override {
    skillId = maxHitTimes = 0;
    projectile = nullptr;
  }
};

struct OnBuffDmgCmd final : SingletonCmd<OnBuffDmgCmd> {
  int dmgId = 0;
  /// The buff's source, which may be gone.
  const IDmgAttribs* dbase = nullptr;
  Entity* target = nullptr;

 private:
  void OnAfterCall() override {
    dmgId = 0;
    dbase = nullptr;
    target = nullptr;
  }
};

}  // namespace vostrel
