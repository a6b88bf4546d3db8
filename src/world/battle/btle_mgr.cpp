#include "world/battle/btle_mgr.h"

#include <algorithm>
#include <map>
#include <span>

#include "config/tables/model_tables.h"
#include "config/tables/skill_tables.h"
#include "res/pools/assets_pool.h"
#include "res/update/res_helper.h"
#include "world/action/action_mgr.h"
#include "world/action/ast_cast_agent.h"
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
    if (text && !text->empty()) ActionMgr::ParseSkillActionSet(name, *text);
  }
}

/// The pools are sized for twice the actors of the largest line-up yet: the fallen lie dying while those who replace
/// them come, and bodies such as traps are laid. Each actor may have a cast and a death of its own under way.
size_t sizedForActors = 0;
/// A fighter of the line-up may show a hit, a buff and a shot in flight at once, which may all be of one template.
constexpr size_t kEffectsPerFighter = 3;

/// By model, twice the line-up's actors that show it.
std::map<int, int>& ModelCounts() { return Immortal<std::map<int, int>>(); }

void ReserveModel(int modelId) {
  if (const auto model = ModelCfgMgr::TryGetById(modelId))
    AssetsPool::ReserveObjects(model->assetPath, model->assetName, BtleMgr::usualModelCount(modelId));
}

void SizePools() {
  const std::span<Actor* const> actors = ActorMgr::actors();
  if (actors.size() <= sizedForActors) return;
  sizedForActors = 2 * actors.size();
  std::map<int, int> lineUp;
  for (Actor* actor : actors) {
    if (const auto* fighter = dynamic_cast<const BattleActor*>(actor)) lineUp[fighter->modelId()] += 2;
  }
  for (const auto& [modelId, count] : lineUp) {
    int& sized = ModelCounts()[modelId];
    sized = std::max(sized, count);
    // A model that is still loading is made ahead when it arrives.
    ReserveModel(modelId);
  }
  ObjPool::Reserve<BattleActor>(sizedForActors);
  ObjPool::Reserve<ActorTimeFx>(BattleActor::kUsualFxSlots * sizedForActors);
  AstCastAgent::Reserve(sizedForActors);
}

BattleActor* OnCreateActor(OnCreateActorCmd& cmd) {
  if (!cmd.parent) cmd.parent = BtleMgr::root();
  return dynamic_cast<BattleActor*>(&ActorMgr::CreateActor<BattleActor>(cmd));
}

}  // namespace

void BtleMgr::InitBtle() {
  SceneObject* root = SceneObject::Create("Entities");
  root->MakePersistent();
  entitiesRoot = root->transform();
  ActorMgr::Init();
  FxMgr::Init();
  LoadActionSets();
  CmdHandler<BattleActor*>::AddHandler<OnCreateActorCmd>(&OnCreateActor);
}

void BtleMgr::Update(float deltaTime) {
  SizePools();
  ActorMgr::Update(deltaTime);
  ActionMgr::Update(deltaTime);
  FxMgr::Update();
  ProjectileMgr::Update(deltaTime);
}

void BtleMgr::Clear() {
  FxMgr::Clear();
  // The pools have let their instances go.
  sizedForActors = 0;
  ModelCounts().clear();
}

int BtleMgr::usualModelCount(int modelId) {
  const auto found = ModelCounts().find(modelId);
  return found != ModelCounts().end() ? found->second : 0;
}

int BtleMgr::usualEffectCount() { return static_cast<int>(kEffectsPerFighter * sizedForActors / 2); }

Transform* BtleMgr::root() { return entitiesRoot.get(); }

}  // namespace vostrel
