#include "world/battle/btle_mgr.h"

#include <algorithm>
#include <map>
#include <span>

#include "config/tables/buff_tables.h"
#include "config/tables/model_tables.h"
#include "config/tables/projectile_tables.h"
#include "config/tables/skill_tables.h"
#include "core/pools/list_pool.h"
#include "core/time/timer_heap.h"
#include "engine/base/json.h"
#include "engine/loop/tween.h"
#include "engine/navigation/walk_grid.h"
#include "engine/render/drawable.h"
#include "engine/render/sorting.h"
#include "engine/render/stepped_component.h"
#include "res/pools/assets_pool.h"
#include "res/update/res_helper.h"
#include "world/action/action_mgr.h"
#include "world/action/action_walk.h"
#include "world/action/ast_cast_agent.h"
#include "world/actor/actor_mgr.h"
#include "world/actor/battle_actor.h"
#include "world/actor/fx_mgr.h"
#include "world/ai/entity_ai_mgr.h"
#include "world/battle/damage_cmds.h"
#include "world/battle/entity_buff.h"
#include "world/battle/entity_buff_mgr.h"
#include "world/battle/entity_range_mgr.h"
#include "world/battle/entity_skill_mgr.h"
#include "world/battle/projectile_kinds.h"
#include "world/battle/projectile_mgr.h"
#include "world/battle/range.h"
#include "world/battle/skill.h"
#include "world/entity/attacked_target.h"
#include "world/entity/entity_cmds.h"
#include "world/entity/entity_dbase.h"
#include "world/entity/entity_kinds.h"
#include "world/entity/entity_mgr.h"
#include "world/entity/entity_misc_mgr.h"
#include "world/move/entity_mover.h"
#include "world/move/entity_skill_mover.h"
#include "world/move/pathfinding_mgr.h"
#include "world/overlay/entity_ui_cache_mgr.h"
#include "world/overlay/entity_ui_mgr.h"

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
/// them come, and bodies such as traps are laid.
size_t sizedForActors = 0;
/// Instances of effects made ahead for the fight, which a scene effect gives a sorting group when it first shows one.
size_t effectsMadeAhead = 0;
/// A fighter of the line-up may show a hit, a buff and a shot in flight at once, which may all be of one template.
constexpr size_t kEffectsPerFighter = 3;

/// By model, twice the line-up's actors that show it.
std::map<int, int>& ModelCounts() { return Immortal<std::map<int, int>>(); }

void ReserveModel(int modelId) {
  if (const auto model = ModelCfgMgr::TryGetById(modelId))
    AssetsPool::ReserveObjects(model->assetPath, model->assetName, BtleMgr::usualModelCount(modelId));
}

/// A fighter may carry each buff of the tables at once, but seldom more than a few.
constexpr size_t kMostBuffsPerFighter = 4;
/// A fighter may have a shot of each kind in flight, twice over, as a bomb flies in a pair.
constexpr size_t kShotsPerFighter = 2;
/// A fighter has a view range, one for each skill, and may have one of a hit and one of each shot under way.
constexpr size_t kRangesPerFighter = 6;
/// What may be drawn and animated of a body at once: its model's parts and its effects.
constexpr size_t kDrawnPerActor = 4;
/// What a body's entity, components, actor, ranges, skills, sets, actions, timers and effects track.
constexpr size_t kTrackedPerActor = 64;
/// A fighter's effect slots each wait on a timer, and so do its cast and a death or a trap's end.
constexpr size_t kTimersPerFighter = BattleActor::kUsualFxSlots + 2;

/// The rows of a table, or none where it cannot be read: sizing must not fail a fight that never uses the table, and
/// one that does meets the fault where it uses it.
template <class Table>
RowList<typename Table::Row> RowsOrNone() {
  try {
    return Table::GetAllCfgs();
  } catch (const DataError&) {
    return RowList<typename Table::Row>(nullptr);
  }
}

/// The action sets of the line-up's skills, which hold what its moves and deaths play too.
std::vector<std::string_view> LineUpSets() {
  std::vector<std::string_view> names;
  for (const Entity* entity : EntityMgr::Instance().entityList()) {
    if (!entity->skillMgr()) continue;
    for (const auto& skill : entity->skillMgr()->skills()) {
      if (std::ranges::find(names, skill->cfg().actionSet) == names.end()) names.emplace_back(skill->cfg().actionSet);
    }
  }
  return names;
}

bool LaysTraps() {
  return std::ranges::any_of(RowsOrNone<AmmoCfgMgr>(), [](const AmmoCfg& ammo) { return !ammo.trapID.empty(); });
}

/// Entities, their records and components, and what a fight hands them: for the line-up's fighters and as many who
/// replace them, and traps as many as the line-up's fighters when an ammunition of the tables lays them.
size_t SizeBodyPools(std::span<Entity* const> lineUp) {
  const auto heroes = static_cast<size_t>(std::ranges::count_if(lineUp, &Entity::IsHero));
  const auto monsters = static_cast<size_t>(std::ranges::count_if(lineUp, &Entity::IsMonster));
  const size_t fighters = 2 * (heroes + monsters), traps = LaysTraps() ? heroes + monsters : 0;
  const size_t bodies = fighters + traps;
  EntityMgr::Instance().Reserve(bodies);
  ActorMgr::Reserve(bodies);
  // Loaded now rather than at the first trap.
  if (traps > 0) RowsOrNone<TrapCfgMgr>();
  ObjPool::Reserve<CreateTrapCmd>(traps > 0 ? 1 : 0);
  // The health bars of the fallen wait for those who replace them.
  EntityUICacheMgr::Reserve(fighters);
  ObjPool::Reserve<EntityHero>(2 * heroes);
  ObjPool::Reserve<EntityMonster>(2 * monsters);
  ObjPool::Reserve<EntityTrap>(traps);
  ObjPool::Reserve<EntityDbase>(bodies);
  ObjPool::Reserve<EntityMiscMgr>(bodies);
  ObjPool::Reserve<EntityRangeMgr>(bodies);
  ObjPool::Reserve<EntitySkillMgr>(bodies);
  ObjPool::Reserve<AtkObject>(bodies);
  ObjPool::Reserve<EntityTrapAIMgr>(traps);
  ObjPool::Reserve<EntityAIMgr>(fighters);
  ObjPool::Reserve<EntityMover>(fighters);
  ObjPool::Reserve<EntitySkillMover>(fighters);
  // A fighter's move waits on one path at a time.
  PathfindingMgr::Reserve(fighters);
  ObjPool::Reserve<EntityBuffMgr>(fighters);
  ObjPool::Reserve<EntityUIMgr>(fighters);
  ObjPool::Reserve<AttackedTarget>(fighters);
  ObjPool::Reserve<EntityBuff>(fighters * std::min(RowsOrNone<BuffCfgMgr>().size(), kMostBuffsPerFighter));
  ObjPool::Reserve<CircleRange>(kRangesPerFighter * bodies);
  ObjPool::Reserve<SquareRange>(kRangesPerFighter * bodies);
  for (const AmmoCfg& ammo : RowsOrNone<AmmoCfgMgr>()) {
    if (ammo.moveType == 1) ObjPool::Reserve<LinearProjectile>(kShotsPerFighter * fighters);
    if (ammo.moveType == 2) ObjPool::Reserve<ParabolaProjectile>(kShotsPerFighter * fighters);
  }
  ObjPool::Reserve<TimerData<>>(kTimersPerFighter * bodies);
  StaticTimerHeap::Reserve(static_cast<int>(kTimersPerFighter * bodies + kShotsPerFighter * fighters));
  ObjPool::Reserve<TimerData<size_t>>(kShotsPerFighter * fighters);
  ObjPool::Reserve<Fx>(kEffectsPerFighter * fighters);
  FxMgr::Reserve(kEffectsPerFighter * fighters);
  ProjectileMgr::Reserve(kShotsPerFighter * fighters);
  // Scene effects and projectiles are shown under one parent.
  if (Transform* fxRoot = FxMgr::fxRoot()) fxRoot->ReserveChildren((kEffectsPerFighter + kShotsPerFighter) * fighters);
  // A hit may push any fighter back.
  Tween::Reserve(fighters);
  return traps;
}

void SizePools() {
  const std::span<Actor* const> actors = ActorMgr::actors();
  if (actors.size() <= sizedForActors) return;
  sizedForActors = 2 * actors.size();
  std::map<int, int> lineUp;
  std::map<ActorAssetType, size_t> holders;
  for (Actor* actor : actors) {
    if (const auto* fighter = dynamic_cast<const BattleActor*>(actor)) {
      lineUp[fighter->modelId()] += 2;
      holders[fighter->assetType()] += 2;
    }
  }
  // A trap's model is a sprite.
  holders[ActorAssetType::Sprite] += SizeBodyPools(EntityMgr::Instance().entityList());
  for (const auto& [type, count] : holders) BattleActor::ReserveHolders(type, count);
  for (const auto& [modelId, count] : lineUp) {
    int& sized = ModelCounts()[modelId];
    sized = std::max(sized, count);
    // A model that is still loading is made ahead when it arrives.
    ReserveModel(modelId);
  }
  ObjPool::Reserve<BattleActor>(sizedForActors);
  BtleMgr::KeepSpareObjects(0);
  ObjPool::Reserve<ActorTimeFx>(BattleActor::kUsualFxSlots * sizedForActors);
  ActorFx::Reserve(BattleActor::kUsualFxSlots * sizedForActors);
  // What the fight's models and effects draw and animate, beyond what is on now: a model and an effect or two a body.
  Drawable::ReserveRoster(kDrawnPerActor * sizedForActors);
  SteppedComponent::ReserveRoster(kDrawnPerActor * sizedForActors);
  // Each body may have a cast or a death under way, and each fighter of the line-up a move besides.
  const size_t setsUnderWay = sizedForActors + actors.size();
  AstCastAgent::Reserve(setsUnderWay);
  ActionMgr::Reserve(LineUpSets(), setsUnderWay);
  // Every set, action, timer and effect of a body is tracked, and an action set's end and its actions' wait for the
  // end of the walk.
  LifeToken::Reserve(kTrackedPerActor * sizedForActors);
  ActionWalk::Reserve(sizedForActors);
  // The frame's walks over the actors and the sets go over copies.
  IListPool<Actor*>::Reserve(sizedForActors);
  IListPool<ActionSet*>::Reserve(setsUnderWay);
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
  // Made now rather than by the first buff's damage or the first push in a fight.
  OnBuffDmgCmd::Instance();
  WalkGrid::active();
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
  sizedForActors = effectsMadeAhead = 0;
  ModelCounts().clear();
}

int BtleMgr::usualModelCount(int modelId) {
  const auto found = ModelCounts().find(modelId);
  return found != ModelCounts().end() ? found->second : 0;
}

int BtleMgr::usualEffectCount() { return static_cast<int>(kEffectsPerFighter * sizedForActors / 2); }

void BtleMgr::KeepSpareObjects(int effectsMade) {
  effectsMadeAhead += static_cast<size_t>(effectsMade);
  SceneObject::KeepSpares(sizedForActors);
  Component::KeepSpare(
      {{sizeof(SortingGroup), sizedForActors + effectsMadeAhead}, {AttackedTarget::watchSize(), sizedForActors}});
}

Transform* BtleMgr::root() { return entitiesRoot.get(); }

}  // namespace vostrel
