#pragma once

#include <string_view>

#include "core/entity/flag_helper.h"
#include "core/entity/game_component.h"
#include "world/entity/entity_dbase.h"

namespace vostrel {

class Entity;

/// The state of an entity: its identity, flags and record, and the locks on what it may do.
class Property : public ComponentBaseMgr<Entity> {
 public:
  int rid() const { return _rid; }
  EntityType eType() const { return _eType; }
  EntityDbase& dbase() const { return *_dbase; }

  bool IsAvatar() const { return _eType == EntityType::Avatar; }
  bool IsHero() const { return _eType == EntityType::Hero; }
  bool IsMonster() const { return _eType == EntityType::Monster; }
  bool IsSceneObject() const { return _eType == EntityType::SceneObject; }
  bool IsPreview() const { return _eType == EntityType::Preview; }
  bool IsBuilding() const { return _eType == EntityType::Building; }
  bool IsTrap() const { return _eType == EntityType::Trap; }

  bool IsSetFlag(EntityFlag bit) const { return _flag.IsSetFlag(static_cast<int>(bit)); }
  void SetFlag(EntityFlag bit, bool isSet = true) { _flag.SetFlag(static_cast<int>(bit), isSet); }
  void RemoveFlag(EntityFlag bit) { SetFlag(bit, false); }

  bool IsLockMove() const { return _dbase->IsLockMove(); }
  void SetLockMove(EntityStateFlag cause) { _dbase->SetLockMove(cause); }
  void SetUnlockMove(EntityStateFlag cause) { _dbase->SetUnlockMove(cause); }
  bool IsSkillLocked() const { return _dbase->IsLockSkill(); }
  void SetLockSkill(EntityStateFlag cause) { _dbase->SetLockSkill(cause); }
  void SetUnlockSkill(EntityStateFlag cause) { _dbase->SetUnlockSkill(cause); }
  bool IsNormalSkillLocked() const { return _dbase->IsLockNormalSkill(); }
  void SetLockNormalSkill(EntityStateFlag cause) { _dbase->SetLockNormalSkill(cause); }
  void SetUnlockNormalSkill(EntityStateFlag cause) { _dbase->SetUnlockNormalSkill(cause); }
  /// Cure is refused along with damage.
  bool IsReceiveDmg() const { return _dbase->IsReceiveDmg(); }
  void SetNotReceiveDmg(EntityStateFlag cause) { _dbase->SetNotReceiveDmg(cause); }
  void SetReceiveDmg(EntityStateFlag cause) { _dbase->SetReceiveDmg(cause); }

  /// The entity cannot walk while any of its skills, each known by its index, is preparing.
  bool IsSkillPrepareTime() const { return _prepareFlag.IsHasAnyFlag(); }
  void SetSkillPrepareTime(int index) { _SetPreparing(index, true); }
  void SetUnSkillPrepareTime(int index) { _SetPreparing(index, false); }

  /// While it is moved by force or thrown up, the entity can neither walk nor cast.
  bool IsSkillMove() const { return IsSetFlag(EntityFlag::IsSkillMove); }
  void SetSkillMove() { _SetHelpless(EntityFlag::IsSkillMove, EntityStateFlag::SkilMove, true); }
  void SetNotSkillMove() { _SetHelpless(EntityFlag::IsSkillMove, EntityStateFlag::SkilMove, false); }
  bool IsSkillFly() const { return IsSetFlag(EntityFlag::IsSkillFly); }
  void SetSkillFly() { _SetHelpless(EntityFlag::IsSkillFly, EntityStateFlag::SkilFly, true); }
  void SetNotSkillFly() { _SetHelpless(EntityFlag::IsSkillFly, EntityStateFlag::SkilFly, false); }

  /// A part of a building takes no damage.
  bool IsBuildingPart() const { return IsSetFlag(EntityFlag::IsBuildingPart); }
  void SetAsBuildingPart();
  void SetNotAsBuildingPart();

  /// The record's property bag.
  template <class T>
  auto Get(std::string_view key, T dValue) const {
    return _dbase->Get(key, dValue);
  }
  template <class T>
  void Set(std::string_view key, const T& value) {
    _dbase->Set(key, value);
  }
  /// Answers the sum; an absent value counts as 0.
  int Add(std::string_view key, int amount);
  float Add(std::string_view key, float amount);

 protected:
  /// Begins a life with no flags, and takes the record over.
  void InitProperty(int rid, EntityType eType, EntityDbase& dbase);
  void ReleaseDbase() { ObjPool::Reuse(_dbase); }
  /// Holds or lets go of the locks on walking and on both kinds of skill.
  void LockActions(EntityStateFlag cause, bool isLocked);

 private:
  void _SetPreparing(int index, bool isPreparing);
  void _SetHelpless(EntityFlag state, EntityStateFlag cause, bool isSet);

  IFlagHelper _prepareFlag;
  IFlagHelper _flag;
  int _rid = 0;
  EntityType _eType = EntityType::None;
  EntityDbase* _dbase = nullptr;
};

}  // namespace vostrel
