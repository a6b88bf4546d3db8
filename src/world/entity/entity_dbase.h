#pragma once

#include <memory>
#include <span>
#include <string>

#include "core/entity/dbase.h"
#include "core/entity/flag_helper.h"
#include "engine/base/signal.h"
#include "world/entity/entity_defs.h"
#include "world/entity/fight_attribs.h"

namespace vostrel {

class Property;
struct HeroCfg;
struct HeroLevelCfg;

/// An entity's numbers and locks. The base values are those of its creation; buffs change the current ones.
class EntityAttribs {
 public:
  void Init(const Property& owner);
  void Init(int newCfgId, int newModelId);
  /// Scales the row's coefficients by `baseFightingVal`.
  void InitHeroData(const HeroCfg& cfg);
  void InitHeroLvData(int newLevel, std::shared_ptr<const HeroLevelCfg> lvCfg);

  int hp() const { return _hp; }
  /// Raises `onHpUpdated`.
  void SetHp(int hp);
  int maxHp() const { return _maxHp; }
  void SetMaxHp(int maxHp);
  /// As a fraction.
  float hpPercent() const { return static_cast<float>(_hp) / static_cast<float>(_maxHp); }

  std::span<const float> size() const { return _size; }
  /// Sets `radius` from the first number, and `height` from the second of exactly two. No numbers make both 0. The list
  /// is not copied.
  void SetSize(std::span<const float> size);

  bool IsLockMove() const { return _moveFlag.IsHasAnyFlag(); }
  void SetLockMove(EntityStateFlag cause) { _moveFlag.SetFlag(static_cast<int>(cause)); }
  void SetUnlockMove(EntityStateFlag cause) { _moveFlag.RemoveFlag(static_cast<int>(cause)); }
  bool IsLockSkill() const { return _skillFlag.IsHasAnyFlag(); }
  void SetLockSkill(EntityStateFlag cause) { _skillFlag.SetFlag(static_cast<int>(cause)); }
  void SetUnlockSkill(EntityStateFlag cause) { _skillFlag.RemoveFlag(static_cast<int>(cause)); }
  bool IsLockNormalSkill() const { return _normalSkillFlag.IsHasAnyFlag(); }
  void SetLockNormalSkill(EntityStateFlag cause) { _normalSkillFlag.SetFlag(static_cast<int>(cause)); }
  void SetUnlockNormalSkill(EntityStateFlag cause) { _normalSkillFlag.RemoveFlag(static_cast<int>(cause)); }
  bool IsReceiveDmg() const { return !_receiveDmgFlag.IsHasAnyFlag(); }
  void SetNotReceiveDmg(EntityStateFlag cause) { _receiveDmgFlag.SetFlag(static_cast<int>(cause)); }
  void SetReceiveDmg(EntityStateFlag cause) { _receiveDmgFlag.RemoveFlag(static_cast<int>(cause)); }

  bool IsOccupyPos(int pos) const { return _posFlag.IsSetFlag(pos); }
  void SetOccupyPos(int pos) { _posFlag.SetFlag(pos); }
  void ReleaseOccupyPos(int pos) { _posFlag.RemoveFlag(pos); }

 private:
  // With the camp, what a search for targets reads of every entity, so they lie together.
  IFlagHelper _moveFlag;
  IFlagHelper _skillFlag;
  IFlagHelper _normalSkillFlag;
  IFlagHelper _receiveDmgFlag;

 public:
  int campType = CampType::Neutrality;
  int rid = 0;
  int cfgId = 0;  ///< A Hero, Buildings or Object id, by kind.
  int level = 0;
  int cfgType = 0;        ///< An `EntityCfgType`.
  int cfgSubType = 0;     ///< A mask of `EntitySubType`. No table fills it.
  int cfgAttackType = 0;  ///< A mask of `EntityAttackType`. No table fills it.
  int modelId = 0;
  int baseFightingVal = 0;
  int actionId = 0;
  int attackId = 0;  ///< The skill id of the normal attack.
  std::string name;
  EntityType eType = EntityType::None;
  AttackMode attackMode = AttackMode::Peace;

  int baseHp = 0;
#define VOSTREL_COLUMNS(number, Type, name, Name) \
  Type base##Name = 0;                            \
  Type name = 0;
  VOSTREL_FIGHT_ATTRIBS(VOSTREL_COLUMNS)
#undef VOSTREL_COLUMNS

  float viewRange = 0, viewRangeUp = 0, viewRangeDown = 0;
  float radius = 0, height = 0;
  std::span<const int> skills;
  std::span<const int> passiveSkills;
  bool isBindCam = false;
  bool isAllowRotate = true;

  /// With the hit points and their maximum.
  Signal<int, int> onHpUpdated;

 private:
  int _hp = 1;
  int _maxHp = 1;
  IFlagHelper _posFlag;
  std::span<const float> _size;
  /// Keeps the lists alive.
  std::shared_ptr<const HeroLevelCfg> _lvCfg;
};

/// An entity's pooled record: its attributes, and a property bag keyed by `AttribDefs`.
class EntityDbase final : public EntityAttribs, public Dbase {
 public:
  // A fighter's health is watched by its bar and by a script or two.
  EntityDbase() { onHpUpdated.Reserve(4); }
  void OnReuse() override;
};

}  // namespace vostrel
