/*
 * Owns the living entities: a table finds them by rid, and a list drives their updates. The
 * creation handlers set in `Init` meet in one path, which fills the record, takes an object of the
 * right kind from the pool, registers it and installs it; avatars and traps have their own checks
 * first. Removal takes an entity out of the table at once, but its object returns to the pool only
 * at the next `Update`, so code still running on it keeps a readable object.
 */
#include "world/entity/entity_mgr.h"

#include <utility>

#include "app/services/user_mgr.h"
#include "config/tables/projectile_tables.h"
#include "core/log/log.h"
#include "events/event_mgr.h"
#include "world/ai/ai_mgr.h"
#include "world/battle/receive_dmg.h"
#include "world/entity/entity_cmds.h"
#include "world/entity/entity_ext.h"
#include "world/entity/entity_kinds.h"
#include "world/entity/entity_records.h"
#include "world/move/entity_skill_mover.h"
#include "world/overlay/entity_ui_cache_mgr.h"
#include "world/scene_mgr.h"

namespace vostrel {
namespace {

Entity* TakeFromPool(EntityType eType) {
  switch (eType) {
    case EntityType::Avatar:
      return ObjPool::Get<EntityAvatar>();
    case EntityType::Hero:
      return ObjPool::Get<EntityHero>();
    case EntityType::Monster:
      return ObjPool::Get<EntityMonster>();
    case EntityType::SceneObject:
      return ObjPool::Get<EntitySceneObject>();
    case EntityType::Preview:
      return ObjPool::Get<EntityPreview>();
    case EntityType::Building:
      return ObjPool::Get<EntityBuilding>();
    case EntityType::Trap:
      return ObjPool::Get<EntityTrap>();
    default:
      return nullptr;
  }
}

// Overwrites what the sender may have set in these fields, but keeps the position, which is at
// most moved to the ground. A source that is gone leaves the trap neutral.
void DescribeTrap(CObj& obj, const TrapCfg& trap, const Entity* source) {
  obj.eType = EntityType::Trap;
  obj.cfgId = trap.heroId;
  obj.level = 1;
  obj.campType = source ? source->dbase().campType : CampType::Neutrality;
  obj.attackMode = source ? source->dbase().attackMode : AttackMode::DiffCamp;
  obj.isBindCam = false;
  obj.assetType = ActorAssetType::Sprite;
  obj.sortingLayer = ComDefs::ENTITY_LAYER;
  obj.sortingOrder = ComDefs::ENTITY_ORDER;
  if (trap.isSetGround == 1) SceneMgr::AdjustPosHeight(obj.pos);
}

}  // namespace

void EntityMgr::Init() {
  CmdHandler<Entity*>::AddHandler<CreateEntityCmd>({this, &EntityMgr::_OnCreateEntityCmd});
  CmdHandler<Entity*>::AddHandler<CreateAvatarCmd>({this, &EntityMgr::_OnCreateAvatarCmd});
  CmdHandler<Entity*>::AddHandler<CreateTrapCmd>({this, &EntityMgr::_OnCreateTrap});
  CmdHandler<>::AddHandler<PlaySkillMoveCmd>({this, &EntityMgr::_OnPlaySkillMoveCmd});
  EventMgr::Register<&EntityMgr::ActiveEntityAI>(EventId::Lua_ActiveEntityAI, this);
  EventMgr::Register<&EntityMgr::DeactiveEntityAI>(EventId::Lua_DeactiveEntityAI, this);
  AIMgr::Init();
  ReceiveDmg::Init();
}

void EntityMgr::Update(float deltaTime) {
  // These left since the last update began. Pooling them now, before any entity runs, means none
  // is reused while one of its own calls is under way.
  for (Entity* entity : _removed) ObjPool::Reuse(entity);
  _removed.clear();
  // In a large fight the entities and their components no longer stay in the cache from one frame to the next, and
  // each call would first wait for its component: ask for the next entity's components while this one updates.
  for (size_t i = 0, count = _entityList.size(); i < count && i < _entityList.size(); ++i) {
    // Two ahead, because the next round reads this entity itself to find its components.
    if (i + 2 < _entityList.size()) __builtin_prefetch(_entityList[i + 2]);
    if (i + 1 < _entityList.size()) _entityList[i + 1]->PrefetchComponents();
    _entityList[i]->Update(deltaTime);
  }
}

Entity* EntityMgr::operator[](int rid) const { return _entities.Find(rid); }

Entity* EntityMgr::FindOrLog(int rid) const {
  Entity* entity = (*this)[rid];
  if (!entity) Log::Err("Entity is not found, rid = {0}", rid);
  return entity;
}

void EntityMgr::RemoveEntity(Entity* e) {
  if (!EntityExt::CheckValid(e)) return;
  // Taken out first, so whatever runs during the uninstall no longer meets it in the list.
  BasicExt::RemoveItemOp(_entityList, e);
  _UnInstallEntity(*e);
}

void EntityMgr::Clear() {
  // An entity that leaves may remove or make others.
  for (size_t i = 0; i < _entityList.size(); ++i) _UnInstallEntity(*_entityList[i]);
  _entityList.clear();
  EntityUICacheMgr::ClearCacheUIs();
}

void EntityMgr::Reserve(size_t count) {
  _entities.Reserve(count);
  _entityList.reserve(count);
  _removed.reserve(count);
}

void EntityMgr::_UnInstallEntity(Entity& entity) {
  if (!EntityExt::CheckValid(&entity)) return;
  // When the last trap goes, the next refusal may be logged again.
  if (entity.IsTrap() && _trapCount > 0 && --_trapCount == 0) _isTrapRefusalTold = false;
  // Before `UnInstall`, so that lookups by this rid already fail while the entity is being taken
  // down.
  _entities.Remove(entity.rid());
  entity.UnInstall();
  _removed.push_back(&entity);
}

Entity* EntityMgr::_OnCreateEntityCmd(CreateEntityCmd& cmd) {
  CObj& obj = cmd.cobj();
  // Checked before the record is filled, so a clash leaves both the table and the present entity
  // untouched.
  if ((*this)[obj.rid]) {
    Log::Err<EntityMgr>("Entity rid is in use, rid = {0}", obj.rid);
    return nullptr;
  }
  if (!FillEntityRecord(obj)) return nullptr;
  // `Install` sees the request and not the command, so the callback has to travel in the request.
  obj.onActorEntityLoaded = cmd.onActorEntityLoaded;

  Entity* entity = TakeFromPool(obj.eType);
  if (!entity) {
    Log::Err<EntityMgr>("Unknow entityType = {0}", obj.eType);
    return nullptr;
  }
  _InstallEntity(*entity, obj);
  if (entity->IsAvatar()) {
    UserMgr::SetUser(static_cast<EntityAvatar*>(entity),
                     [](const EntityAvatar& avatar) { return EntityExt::CheckDead(&avatar); });
    EventMgr::Notify(EventId::CS_OnAvatarCreated);
  }
  // Subscribers may have removed the entity during the install or the avatar events. The pointer
  // can still be read here, because pooling waits for the next update.
  return EntityExt::CheckValid(entity) ? entity : nullptr;
}

// Registers before installing, so code that runs during the install can find the entity by rid,
// and a trap laid meanwhile is counted against the limit. If the install throws, `RemoveEntity`
// takes back the count and both entries before the exception goes on.
void EntityMgr::_InstallEntity(Entity& entity, CObj& obj) {
  if (obj.eType == EntityType::Trap) ++_trapCount;
  _entities.Add(obj.rid, entity);
  _entityList.push_back(&entity);
  try {
    entity.Install(obj);
  } catch (...) {
    RemoveEntity(&entity);
    throw;
  }
}

Entity* EntityMgr::_OnCreateAvatarCmd(CreateAvatarCmd& cmd) {
  // Asks for validity, not life: a dead avatar that has not been removed still blocks a new one.
  if (EntityExt::CheckValid(UserMgr::user())) {
    Log::Err("Avatar is Created!");
    return nullptr;
  }
  EventMgr::Notify(EventId::CS_Ready2CreateAvatar);
  // Listeners get the request itself, so what they write into it shapes the avatar created below.
  EventMgr::Notify(EventId::CS_SetAvatarCreateData, &cmd.cobj());
  return _OnCreateEntityCmd(cmd);
}

Entity* EntityMgr::_OnCreateTrap(CreateTrapCmd& cmd) {
  const auto trap = TrapCfgMgr::TryGetById(cmd.trapId);
  if (!trap) {
    Log::Err("Trap cfg not found, id = {0}", cmd.trapId);
    return nullptr;
  }
  if (_trapCount >= kMostTraps) {
    // Logs only the first refusal; the flag stays up until no trap is left, or a runaway chain
    // would fill the log.
    if (!std::exchange(_isTrapRefusalTold, true)) {
      Log::Err("Trap {0} is not laid, nor any other while {1} are alive: does a trap's skill lay traps again?",
               cmd.trapId, kMostTraps);
    }
    return nullptr;
  }
  DescribeTrap(cmd.cobj(), *trap, (*this)[cmd.srcRid]);
  Entity* entity = _OnCreateEntityCmd(cmd);
  // The cast holds because `DescribeTrap` set the kind. Arming comes last, since it needs the
  // components that the install makes.
  if (entity) static_cast<EntityTrap*>(entity)->Arm(trap->liveTime, trap->liveNum);
  return entity;
}

void EntityMgr::_OnPlaySkillMoveCmd(PlaySkillMoveCmd& cmd) {
  Entity* entity = (*this)[cmd.rid];
  if (!entity) return;
  const DmgInfo& lastHit = entity->dmgInfo();
  // A corpse still moves if the request names the action set of its death, so a knockback that
  // belongs to the dying plays on while other moves are dropped.
  if (entity->IsDead() && cmd.astName != lastHit.dieAst && cmd.astName != lastHit.deathSetName()) return;
  if (!entity->skillMover()) {
    Log::Err("Missing <IEntitySkillMover> component, eType = {0}, cfgId = {1}", entity->eType(), entity->dbase().cfgId);
    return;
  }
  entity->skillMover()->MoveTo(MoveSysIds::SkillMove, false, cmd.moveDir, cmd.moveDis, cmd.moveTime);
}

void EntityMgr::_SetEntityAIActive(int rid, bool isActive) {
  Entity* entity = FindOrLog(rid);
  // `FindOrLog` has already written the error line.
  if (!entity) return;
  if (!entity->aiMgr()) return Log::Err("Entity missing AI components, rid = {0}", rid);
  entity->SetAIActive(isActive);
}

}  // namespace vostrel
