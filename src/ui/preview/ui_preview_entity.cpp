/*
 * Drives one model through two entity ids: `_rid` for the current one, and `_willUnloadRid` for
 * the one it replaces, which stays until the new model reports that it has loaded. `Initialized`
 * takes a request, the setters fill it, and `Show` sends it. Animations, skills and effects can't
 * go into a request, so they wait in `_waiting` for the load callback. Entities are looked up by
 * id at each use and no pointer to them is kept.
 */
#include "ui/preview/ui_preview_entity.h"

#include <utility>

#include "world/action/ast_cast_agent.h"
#include "world/actor/actor_anim_hook.h"
#include "world/actor/battle_actor.h"
#include "world/entity/entity_cmds.h"
#include "world/entity/entity_ext.h"
#include "world/entity/entity_mgr.h"
#include "world/entity/entity_misc_mgr.h"

namespace vostrel {
namespace {

// Zeroes the id before the unload, so a second call can't name the same entity again.
void UnLoad(int& rid) { EntityHelper::UnLoad(EntityMgr::Instance()[std::exchange(rid, 0)]); }

}  // namespace

// Only an unsent request is given back here; the entities are unloaded by `Hide`.
UIPreviewEntity::~UIPreviewEntity() { ObjPool::Reuse(_cmd); }

Entity* UIPreviewEntity::_LiveEntity() const {
  Entity* entity = EntityMgr::Instance()[_rid];
  return EntityExt::CheckValid(entity) ? entity : nullptr;
}

BattleActor* UIPreviewEntity::_LiveActor() const {
  const Entity* entity = _LiveEntity();
  return entity ? entity->actor() : nullptr;
}

void UIPreviewEntity::Initialized() {
  _waiting = {};
  ObjPool::Reuse(_cmd);
  _cmd = CmdUtility::GetCmd<CreateEntityCmd>();
  UnLoad(_willUnloadRid);
  // With `_rid` 7 and `_willUnloadRid` 5, entity 5 has just been unloaded, 7 now waits for its
  // successor, and `_rid` is 0, so the setters turn to the new request.
  _willUnloadRid = std::exchange(_rid, 0);
}

void UIPreviewEntity::Show(int cfgId, int actionId, Transform* parent, Action onLoadComplete) {
  // Each `Show` needs an `Initialized` before it, as sending uses the request up.
  if (!_cmd) return;
  _onLoadComplete = std::move(onLoadComplete);
  _isShow = true;
  CObj& obj = _cmd->cobj();
  obj.cfgId = cfgId;
  obj.eType = EntityType::Preview;
  obj.assetType = ActorAssetType::Fbx;
  obj.parent = parent;
  obj.actionId = actionId;
  _cmd->onActorEntityLoaded = {this, &UIPreviewEntity::_OnActorEntityLoaded};
  const Entity* entity = std::exchange(_cmd, nullptr)->Call<Entity*>();
  _rid = entity ? entity->rid() : 0;
}

void UIPreviewEntity::Hide() {
  _isShow = false;
  _onLoadComplete = nullptr;
  ObjPool::Reuse(_cmd);
  UnLoad(_rid);
  UnLoad(_willUnloadRid);
}

void UIPreviewEntity::_OnActorEntityLoaded(BattleActor& actor) {
  // The old model may finish loading late; it must not unload itself or use up what waits for the
  // new one. The test is against the old id because `_rid` is assigned only after the request's
  // call has returned.
  if (actor.rid() == _willUnloadRid) return;
  UnLoad(_willUnloadRid);
  // Taken out before anything is played, so a request that has to wait again isn't wiped.
  const Waiting waiting = std::exchange(_waiting, {});
  if (!waiting.aniName.empty()) PlayAnim(waiting.aniName);
  if (!waiting.astName.empty()) PlaySkillAnim(waiting.astName);
  if (waiting.fxId > 0) PlayFx(waiting.fxId, waiting.hangNode);
  std::exchange(_onLoadComplete, nullptr)();
}

Vector3 UIPreviewEntity::GetPosition() const {
  const BattleActor* actor = _LiveActor();
  return actor ? actor->position() : Vector3::kZero;
}

Vector3 UIPreviewEntity::GetLocalPosition() const {
  const BattleActor* actor = _LiveActor();
  return actor ? actor->localPosition() : Vector3::kZero;
}

void UIPreviewEntity::SetPosition(Vector3 pos) {
  if (BattleActor* actor = _LiveActor()) return actor->SetPosition(pos);
  if (_cmd) _cmd->cobj().pos = pos;
}

void UIPreviewEntity::SetRotation(Vector3 dir) {
  // Kept even without a model, since `SetRotateY` takes its x and z from here.
  _objDir = dir;
  if (BattleActor* actor = _LiveActor()) return actor->SetEulerAngles(dir);
  if (_cmd) _cmd->cobj().dir = dir;
}

void UIPreviewEntity::SetRotateY(float y, float angle) {
  _objDir.y = y;
  // After `SetRotation({0, 180, 0})`, a call with `y` 1 and `angle` 15 turns the model 15 degrees
  // about (0, 1, 0). Without an actor only `y` is stored and the turn is dropped.
  if (BattleActor* actor = _LiveActor()) actor->Rotate(_objDir, angle);
}

void UIPreviewEntity::SetShadowColor(Color color) const {
  if (BattleActor* actor = _LiveActor()) actor->SetShadowColor(color);
}

void UIPreviewEntity::SetAppearanceId(int id) {
  // Asks for the entity and not for its actor, so a switch reaches an entity whose model isn't
  // there yet.
  if (const Entity* entity = _LiveEntity()) {
    entity->miscMgr()->SwitchAppearance(id);
  } else if (_cmd) {
    _cmd->cobj().AddAppearanceId(id);
  }
}

void UIPreviewEntity::RemoveAppearance(int id, bool isSetDef) const {
  if (const Entity* entity = _LiveEntity()) entity->miscMgr()->RemoveAppearance(id, isSetDef);
}

void UIPreviewEntity::PlayAnim(std::string_view name, Action onComplete) {
  BattleActor* actor = _LiveActor();
  if (!actor) {
    _waiting.aniName = name;
  } else if (!onComplete) {
    actor->PlayAnim(name);
  } else if (auto* hook = actor->GetOrAddComponent<ActorAnimHook>()) {
    hook->PlayAnim(*actor, name, std::move(onComplete));
  }
}

void UIPreviewEntity::PlaySkillAnim(std::string_view name) {
  if (BattleActor* actor = _LiveActor()) {
    AstCastAgent::Get(*actor).DoCast(name);
  } else {
    _waiting.astName = name;
  }
}

void UIPreviewEntity::PlayFx(int fxId, std::string_view hangNode) {
  BattleActor* actor = _LiveActor();
  if (!actor) {
    // Id and node are overwritten together. An id of 0 or less counts as no waiting effect when
    // the model has loaded.
    _waiting.fxId = fxId;
    _waiting.hangNode = hangNode;
  } else if (IActorFx* fx = actor->PlayFx(fxId, hangNode)) {
    fx->Start();
  }
}

}  // namespace vostrel
