/*
 * Carries an entity from installation through damage, death and revival to removal. Installation
 * takes the record first, then creates the actor, then adds components, since each step uses the
 * one before. Damage and cure meet in one clamped change of hit points, which leads to `OnDead` at
 * 0. Death and revival undo each other's flags and locks, and both tell the components.
 */
#include "world/entity/entity.h"

#include <string>
#include <utility>

#include "events/event_mgr.h"
#include "world/actor/battle_actor.h"
#include "world/ai/entity_ai_mgr.h"
#include "world/battle/entity_range_mgr.h"
#include "world/entity/camera_follow_target.h"
#include "world/entity/entity_cmds.h"
#include "world/entity/entity_ext.h"
#include "world/entity/entity_misc_mgr.h"
#include "world/move/entity_mover.h"

namespace vostrel {

void Entity::Install(CObj& obj) {
  // Takes the record out of the request, leaving null there; it is dereferenced, so a request must
  // carry one and can be installed once.
  InitProperty(obj.rid, obj.eType, *std::exchange(obj.dbase, nullptr));
  _dmgInfo.Clear();
  // `Clear` does not touch the position, so a reused entity would otherwise keep that of its last
  // attacker.
  _dmgInfo.attackerPos = obj.pos;
  _CreateActor(obj);
  InstallComponents();
  StartComponentsUpdate();
}

void Entity::_CreateActor(const CObj& obj) {
  auto& cmd = *CmdUtility::GetCmd<OnCreateActorCmd>();
  cmd.rid = rid();
  cmd.actorName = std::to_string(rid());
  cmd.layerName = GetLayerName();
  cmd.positon = obj.pos;
  cmd.eulerAngles = obj.dir;
  cmd.parent = obj.parent;
  cmd.aniName = obj.aniName;
  cmd.assetType = obj.assetType;
  cmd.sortingLayer = obj.sortingLayer;
  cmd.sortingOrder = obj.sortingOrder;
  cmd.appearanceIds = obj.appearanceIds;
  cmd.size.assign(dbase().size().begin(), dbase().size().end());
  cmd.modelId = dbase().modelId;
  cmd.actionId = dbase().actionId;
  cmd.onActorEntityLoaded = obj.onActorEntityLoaded;
  _btleActor = cmd.Call<BattleActor*>();
  SetFlag(EntityFlag::IsActorLoaded);
  if (dbase().isBindCam) GetOrAddComponent<CameraFollowTarget>(kNotTicked);
}

void Entity::InstallComponents() {
  _slots.miscMgr = GetOrAddComponent<EntityMiscMgr>(kNotTicked);
  // `AttackedTarget` reads the range through this slot while it initializes, so the slot must be
  // filled before that component is added.
  _slots.rangeMgr = GetOrAddComponent<EntityRangeMgr>(kNotTicked);
}

void Entity::UnInstall() {
  SetFlag(EntityFlag::IsDestroy);
  // Emptied before the components go, so that the accessors give null instead of a component being
  // torn down.
  _slots = {};
  ClearComponents();
  if (isActorLoaded()) _btleActor->UnLoad();
  _btleActor = nullptr;
  RemoveFlag(EntityFlag::IsActorLoaded);
  ExpireHandles();
}

void Entity::OnReceiveDmg(const DmgInfo& info) {
  // Widened before the negation, since the lowest int has no positive counterpart.
  if (IsReceiveDmg()) _ChangeHp(-int64_t{info.dmg}, info);
}

void Entity::OnReceiveCure(const DmgInfo& info) {
  if (IsReceiveDmg() && dbase().hp() < dbase().maxHp()) _ChangeHp(info.dmg, info);
}

void Entity::_ChangeHp(int64_t amount, const DmgInfo& info) {
  // With 30 of 100 points, a hit of 50 gives -20, clamped to 0, and a cure of 90 gives 120,
  // clamped to 100.
  const auto hp = static_cast<int>(Clamp<int64_t>(dbase().hp() + amount, 0, dbase().maxHp()));
  dbase().SetHp(hp);
  if (hp == 0) OnDead(info);
}

void Entity::OnDead(const DmgInfo& /*info*/) {
  if (EntityExt::CheckDead(this)) return;
  // Set before anything is called, so a second death raised from below stops at the check above.
  SetFlag(EntityFlag::IsDead);
  _btleActor->SetAsDead();
  LockActions(EntityStateFlag::Dead, true);
  SetNotReceiveDmg(EntityStateFlag::Dead);
  dbase().SetHp(0);
  ForEachComponent<EntityComponent>([this](EntityComponent& component) {
    // Whoever hears of the death may answer with a revive.
    if (IsDead()) component.OnDead();
  });
}

void Entity::DoRevive() {
  if (!IsDead() || !EntityExt::CheckValid(this)) return;
  dbase().SetHp(dbase().maxHp());
  // Setting the hit points may call out, so the entity is checked again before its locks and actor
  // are touched.
  if (!EntityExt::CheckValid(this)) return;
  LockActions(EntityStateFlag::Dead, false);
  SetReceiveDmg(EntityStateFlag::Dead);
  RemoveFlag(EntityFlag::IsDead);
  _btleActor->SetAsAlive();
  _btleActor->SetActive(true);
  ForEachComponent<EntityComponent>([](EntityComponent& component) { component.OnRevive(); });
  // A component may have killed the entity again while hearing of the revival; then neither the
  // hook nor the event follows.
  if (EntityExt::CheckDead(this)) return;
  OnRevive();
  EventMgr::Notify(EventId::CS_OnRevive, rid(), dbase().cfgId);
}

bool Entity::IsMoving() const { return IsSkillMove() || (mover() && mover()->IsMoving()); }

void Entity::StopMove() {
  if (mover()) mover()->StopMove();
}

void Entity::SetAIActive(bool isActive) {
  if (aiMgr()) isActive ? aiMgr()->Active() : aiMgr()->Deactive();
}

bool Entity::IsSkillsEnabled() const {
  // One lock alone does not disable skills; both must be set.
  return IsHasSkillTimes() && !IsSkillPrepareTime() && !(IsSkillLocked() && IsNormalSkillLocked());
}

}  // namespace vostrel
