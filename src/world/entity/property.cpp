/*
 * Keeps an entity's flags together with the locks they imply. The flags live here and the locks in
 * the record, so the methods that raise a state change both in one call. A lock is released under
 * the same cause that set it.
 */
#include "world/entity/property.h"

#include "engine/base/numbers.h"

namespace vostrel {

void Property::InitProperty(int rid, EntityType eType, EntityDbase& dbase) {
  _prepareFlag.ResetFlag();
  _flag.ResetFlag();
  _rid = rid;
  _eType = eType;
  _dbase = &dbase;
  // Comes last because the record is handed this object, which by now has its new identity and
  // cleared flags.
  dbase.Init(*this);
}

void Property::LockActions(EntityStateFlag cause, bool isLocked) {
  if (isLocked) {
    SetLockMove(cause);
    SetLockSkill(cause);
    SetLockNormalSkill(cause);
  } else {
    SetUnlockMove(cause);
    SetUnlockSkill(cause);
    SetUnlockNormalSkill(cause);
  }
}

void Property::_SetPreparing(int index, bool isPreparing) {
  _prepareFlag.SetFlag(index, isPreparing);
  SetFlag(EntityFlag::IsSkillPrepareTime, IsSkillPrepareTime());
  // Asks about all skills, not just this one: with 0 and 2 preparing, the end of 0 keeps the lock
  // and the end of 2 releases it.
  if (IsSkillPrepareTime()) {
    SetLockMove(EntityStateFlag::PrepareSkill);
  } else {
    SetUnlockMove(EntityStateFlag::PrepareSkill);
  }
}

void Property::_SetHelpless(EntityFlag state, EntityStateFlag cause, bool isSet) {
  SetFlag(state, isSet);
  LockActions(cause, isSet);
}

void Property::SetAsBuildingPart() {
  SetFlag(EntityFlag::IsBuildingPart);
  SetNotReceiveDmg(EntityStateFlag::BuildingPart);
}

void Property::SetNotAsBuildingPart() {
  RemoveFlag(EntityFlag::IsBuildingPart);
  SetReceiveDmg(EntityStateFlag::BuildingPart);
}

int Property::Add(std::string_view key, int amount) {
  // Added as doubles, which hold any sum of two ints exactly, so 2147483647 + 1 does not overflow
  // before it is brought back into the range of int.
  const int sum = SaturatingInt<int>(static_cast<double>(Get(key, 0)) + amount);
  Set(key, sum);
  return sum;
}

float Property::Add(std::string_view key, float amount) {
  const float sum = Get(key, 0.0f) + amount;
  Set(key, sum);
  return sum;
}

}  // namespace vostrel
