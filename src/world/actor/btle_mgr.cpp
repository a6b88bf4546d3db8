/*
 * Sets up the battle scene and steps it. InitBtle makes a persistent root, starts the actor and
 * effect managers, parses the configured action sets and registers the handler that turns an
 * OnCreateActorCmd into a BattleActor. Update runs the managers in a fixed order, actors first.
 */
#include "world/actor/btle_mgr.h"

#include "config/tables/skill_tables.h"
#include "res/res_helper.h"
#include "world/action/action_mgr.h"
#include "world/actor/actor_mgr.h"
#include "world/actor/battle_actor.h"
#include "world/actor/fx_mgr.h"
#include "world/battle/projectile_mgr.h"

namespace vostrel {
namespace {

Weak<Transform> entitiesRoot;

void LoadActionSets() {
  const auto files = BattleGlobalConfigCfgMgr::TryGetById("ActionSetFiles");
  if (!files) return;
  for (const std::string& name : files->strArrData) {
    const std::optional<std::string> text = ResHelper::LoadTextBytes("", name).GetText();
    // A file that gives no text is passed over, and the rest still load.
    if (text && !text->empty()) ActionMgr::ParseSkillActionSet(name, *text);
  }
}

BattleActor* OnCreateActor(OnCreateActorCmd& cmd) {
  if (!cmd.parent) cmd.parent = BtleMgr::root();
  // For a name already taken this is the existing actor, or null if that is not a BattleActor.
  return dynamic_cast<BattleActor*>(&ActorMgr::CreateActor<BattleActor>(cmd));
}

}  // namespace

void BtleMgr::InitBtle() {
  SceneObject* root = SceneObject::Create("Entities");
  root->MakePersistent();
  // Set before the handler is registered, as OnCreateActor falls back on it.
  entitiesRoot = root->transform();
  ActorMgr::Init();
  FxMgr::Init();
  LoadActionSets();
  CmdHandler<BattleActor*>::AddHandler<OnCreateActorCmd>(&OnCreateActor);
}

void BtleMgr::Update(float deltaTime) {
  ActorMgr::Update(deltaTime);
  ActionMgr::Update(deltaTime);
  FxMgr::Update();
  ProjectileMgr::Update(deltaTime);
}

void BtleMgr::Clear() { FxMgr::Clear(); }

Transform* BtleMgr::root() { return entitiesRoot.get(); }

}  // namespace vostrel
