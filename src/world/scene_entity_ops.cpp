// The operations of `SceneMgr` that address entities.

#include <utility>

#include "config/tables/model_tables.h"
#include "core/log/log.h"
#include "core/pools/list_pool.h"
#include "engine/render/box_collider.h"
#include "world/action/ast_cast_agent.h"
#include "world/actor/actor_anim_hook.h"
#include "world/actor/actor_entity.h"
#include "world/actor/battle_actor.h"
#include "world/actor/fx_mgr.h"
#include "world/entity/entity_ext.h"
#include "world/entity/entity_loader.h"
#include "world/entity/entity_mgr.h"
#include "world/entity/entity_misc_mgr.h"
#include "world/scene_mgr.h"

namespace vostrel {
namespace {

// Null both for an unknown rid and for an entity that has no actor, so the callers need one test
// for the two.
BattleActor* FindActor(int rid) {
  const Entity* entity = EntityMgr::Instance().FindOrLog(rid);
  return entity ? entity->actor() : nullptr;
}

EntityMiscMgr* FindMiscMgr(int rid) {
  const Entity* entity = EntityMgr::Instance().FindOrLog(rid);
  return entity ? entity->miscMgr() : nullptr;
}

/// `visit` may make and remove entities.
void ForEachEntity(auto visit) {
  // Walks a copy, because a visit that adds or removes entities would upset a walk over the live
  // list.
  const PooledList<Entity*> entities(EntityMgr::Instance().entityList());
  for (Entity* entity : entities) {
    // The copy may still hold an entity that an earlier visit removed, so each one is checked
    // right before its own turn.
    if (EntityExt::CheckValid(entity)) visit(*entity);
  }
}

}  // namespace

EntityLoader& SceneMgr::GetLoadEntity() { return EntityLoader::BeginLoad(); }

void SceneMgr::SwitchEntityModel(int rid, int modelId) {
  if (EntityMiscMgr* misc = FindMiscMgr(rid)) misc->SwitchModel(modelId);
}

void SceneMgr::SwitchEntityAppearance(int rid, int appearanceId) {
  if (EntityMiscMgr* misc = FindMiscMgr(rid)) misc->SwitchAppearance(appearanceId);
}

void SceneMgr::RemoveEntityAppearance(int rid, int appearanceId) {
  if (EntityMiscMgr* misc = FindMiscMgr(rid)) misc->RemoveAppearance(appearanceId, true);
}

void SceneMgr::ShowEntityShadow(int rid, int fxId) {
  if (EntityMiscMgr* misc = FindMiscMgr(rid)) misc->ShowShadow(fxId);
}

void SceneMgr::SetEntityPos(int rid, Vector3 pos) {
  if (BattleActor* actor = FindActor(rid)) actor->SetPosition(pos);
}

void SceneMgr::SetEntityScale(int rid, Vector3 scale) {
  if (BattleActor* actor = FindActor(rid)) actor->SetLocalScale(scale);
}

void SceneMgr::SetActorEntityActive(int rid, bool active) {
  const BattleActor* actor = FindActor(rid);
  // Either the actor or its model can be absent, and both cases end here without an effect.
  if (ActorEntity* model = actor ? actor->entity() : nullptr) model->SetActive(active);
}

void SceneMgr::AddEntityBoxCollider(int rid, Vector3 center, Vector3 size) {
  // A second call for the same entity finds the collider it already has, and gives that one the
  // new center and size.
  auto* box = EntityExt::GetOrAddComponent<BoxCollider>(EntityMgr::Instance().FindOrLog(rid));
  if (!box) return;
  box->SetCenter(center);
  box->SetSize(size);
  box->SetIsTrigger(true);
}

int SceneMgr::PlayEntityFx(int rid, int fxId) {
  BattleActor* actor = FindActor(rid);
  return actor ? actor->PlayFx(fxId) : -1;
}

void SceneMgr::StopEntityFx(int rid, int fxUniqueId, int scaleTime) {
  // The effect is found by its unique id alone. The rid only decides whether the call is made, so
  // for an entity that is gone nothing is stopped here.
  if (FindActor(rid)) BattleActor::StopFx(fxUniqueId, scaleTime);
}

void SceneMgr::PlaySceneFxAtEntityPoint(int rid, int fxId) {
  const BattleActor* actor = FindActor(rid);
  // The table is asked only when there is an actor, so a non-null `effect` also proves that
  // `actor` may be used on the next line.
  const auto effect = actor ? EffectCfgMgr::TryGetById(fxId) : nullptr;
  if (effect) FxMgr::PlaySceneFx(fxId, actor->position() + EffectOffset(*effect, actor->height()));
}

bool SceneMgr::PlayAnim(int rid, std::string_view aniName, Action onComplete) {
  Entity* entity = EntityMgr::Instance()[rid];
  if (!entity) return false;
  BattleActor& actor = *entity->actor();
  // Without a callback the actor plays the animation itself. With one, a hook component on the
  // actor plays it and takes over the callback.
  if (!onComplete) return actor.PlayAnim(aniName, 1, 0);
  auto* hook = actor.GetOrAddComponent<ActorAnimHook>();
  return hook && hook->PlayAnim(actor, aniName, std::move(onComplete));
}

void SceneMgr::MuitlPlayAnims(EntityType eType, std::string_view astName) {
  ForEachEntity([&](Entity& entity) {
    // The kind and the death are tested at the moment of the visit, so an entity that dies from an
    // earlier cast in this loop is passed over.
    if (entity.eType() == eType && !entity.IsDead()) AstCastAgent::Get(*entity.actor()).DoCast(astName);
  });
}

void SceneMgr::ActiveEntityAI(int rid) {
  Entity* entity = EntityMgr::Instance()[rid];
  if (!entity) return Log::Err("Active ai failed, Entity is not found, rid = {0}", rid);
  // Tested apart from the unknown rid, so that the log tells which of the two stopped the call.
  if (!entity->aiMgr()) return Log::Err("Active ai failed, Entity missing AI components, rid = {0}", rid);
  entity->SetAIActive(true);
}

void SceneMgr::DeactiveEntityAI(int rid) { EntityMgr::Instance().DeactiveEntityAI(rid); }

void SceneMgr::ActiveAIsByEntityType(EntityType eType) {
  ForEachEntity([&](Entity& entity) {
    if (entity.eType() == eType) entity.SetAIActive(true);
  });
}

void SceneMgr::StopAllEntitiesAI() {
  // Reaches entities of every kind, whereas `ActiveAIsByEntityType` turns the AI on again for one
  // kind per call. The walks that end here are not resumed by it.
  ForEachEntity([](Entity& entity) {
    entity.SetAIActive(false);
    entity.StopMove();
  });
}

}  // namespace vostrel
