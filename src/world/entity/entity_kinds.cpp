/*
 * Gives each kind of entity that needs them its components, and the rules for its end. The
 * installers run the base's first, then put what they make into the slots through which other code
 * reaches it. Fighters lose their `AttackedTarget` at death and regain it on revival, while a trap
 * must be installed before `Arm` starts its clock, its count of casts and its AI.
 */
#include "world/entity/entity_kinds.h"

#include "config/tables/window_tables.h"
#include "world/ai/entity_ai_mgr.h"
#include "world/battle/entity_buff_mgr.h"
#include "world/battle/entity_skill_mgr.h"
#include "world/billboard_mgr.h"
#include "world/entity/attacked_target.h"
#include "world/entity/entity_billboard.h"
#include "world/entity/entity_ext.h"
#include "world/entity/entity_misc_mgr.h"
#include "world/move/entity_mover.h"
#include "world/move/entity_skill_mover.h"
#include "world/overlay/entity_ui_mgr.h"

namespace vostrel {
namespace {

/// Long enough for a trap's last cast to play out.
constexpr int kSpentTrapMilliseconds = 3000;

}  // namespace

void EntityFighter::InstallComponents() {
  Entity::InstallComponents();
  _slots.skillMgr = GetOrAddComponent<EntitySkillMgr>(kNotTicked);
  _slots.aiMgr = GetOrAddComponent<EntityAIMgr>(kTicked);
  _slots.mover = GetOrAddComponent<EntityMover>(kTicked);
  _slots.skillMover = GetOrAddComponent<EntitySkillMover>(kNotTicked);
  _slots.buffMgr = GetOrAddComponent<EntityBuffMgr>(kTicked);
  _slots.uiMgr = GetOrAddComponent<EntityUIMgr>(kTicked);
  // Kept in no slot, since it comes and goes with the fighter's life.
  GetOrAddComponent<AttackedTarget>(kNotTicked);
}

void EntityFighter::OnDead(const DmgInfo& info) {
  // A second death, or one after removal, stops here, so the base handles a death once per life.
  if (EntityExt::CheckDead(this)) return;
  RemoveComponent<AttackedTarget>();
  Entity::OnDead(info);
}

void EntityFighter::OnRevive() { GetOrAddComponent<AttackedTarget>(kNotTicked); }

void EntityBuilding::InstallComponents() {
  Entity::InstallComponents();
  if (!UICfgMgr::TryGetByAssetName(BillboardMgr::kTemplateRow)) return;
  auto* billboard = GetOrAddComponent<EntityBillboard>(kNotTicked);
  // Whoever hears of the billboard may remove the building, which does not hold the component yet.
  if (!EntityExt::CheckValid(this)) return RemoveComponent<EntityBillboard>();
  _slots.billboard = billboard;
}

void EntityTrap::Install(CObj& obj) {
  Entity::Install(obj);
  // The lock has a cause of its own, so letting go of another cause, such as Buff, does not make
  // the trap vulnerable.
  SetNotReceiveDmg(EntityStateFlag::Install);
}

void EntityTrap::InstallComponents() {
  Entity::InstallComponents();
  _slots.skillMgr = GetOrAddComponent<EntitySkillMgr>(kNotTicked);
  _slots.aiMgr = GetOrAddComponent<EntityTrapAIMgr>(kTicked);
}

void EntityTrap::Arm(int liveTime, int liveNum) {
  // Neither slot is checked: both managers must be there by now.
  miscMgr()->CountdownToDeath(liveTime);
  skillMgr()->SetTotalSkillTimes(liveNum);
  SetAIActive(true);
}

bool EntityTrap::IsHasSkillTimes() const { return skillMgr() && skillMgr()->IsRemainSkillTimes(); }

void EntityTrap::OnCastSkillSuccessed() {
  Entity::OnCastSkillSuccessed();
  // The base call may have removed the trap. A trap without a skill manager counts as spent.
  if (!EntityExt::CheckValid(this) || IsHasSkillTimes()) return;
  // A spent trap is not removed at once: it can no longer act, but stays for the countdown below.
  LockActions(EntityStateFlag::Dead, true);
  SetNotReceiveDmg(EntityStateFlag::Dead);
  miscMgr()->CountdownToDeath(kSpentTrapMilliseconds);
}

}  // namespace vostrel
