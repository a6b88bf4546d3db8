/*
 * Builds a small world on top of the battle stage: two bare scenes, ten identical knights and the
 * behaviour trees are stored as files and table rows, then the managers are started. Entities are
 * made by sending a create command, which `Add` fills from a recruit and `Create` leaves to the
 * caller. Models and scene switches finish over later frames, so `ShowAll` and `SwitchScene` run
 * frames until they have, and throw if that never comes.
 */
#include "support/test_world.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "app/services/camera_mgr.h"
#include "app/services/time_mgr.h"
#include "config/tables/hero_tables.h"
#include "config/tables/projectile_tables.h"
#include "config/tables/scene_tables.h"
#include "config/tables/skill_tables.h"
#include "config/tables/window_tables.h"
#include "events/event_mgr.h"
#include "support/frames.h"
#include "support/table_rows.h"
#include "world/scene_mgr.h"

namespace vostrel {
namespace {

// A selector tries its children in order until one succeeds, and a sequence goes on only while
// they succeed. So an entity with nothing to cast looks for a target only if it can move, and
// `CheckPosition` comes last.
constexpr const char* kTrees = R"(<behaviors>
    <ai_set name="DynamicAtkAI"><node type="SelectorNode">
      <node type="TryCastSkill"/>
      <node type="SequenceNode"><node type="IsMoveable"/><node type="FindSkillTarget"/></node>
      <node type="CheckPosition"/>
    </node></ai_set>
    <ai_set name="StaticAtkAI"><node type="TryCastSkill"/></ai_set></behaviors>)";

// `emplace` keeps an entry that is already there, so a test that passes its own Hall.json or
// Arena.json gets that one.
std::map<std::string, std::string> WithScenes(std::map<std::string, std::string> files) {
  files.emplace("Hall.bundle/Hall.json", R"({"type": "Scene", "objects": [{"name": "HallFloor"}]})");
  files.emplace("Arena.bundle/Arena.json", R"({"type": "Scene", "objects": [{"name": "ArenaFloor"}]})");
  return files;
}

void SetHeroRows(const TestPackage& package) {
  std::vector<HeroCfg> heroes;
  std::vector<HeroLevelCfg> levels;
  for (const int id : {1, 2, 3, 4, 5, 6, 7, 8, 9, 101}) {
    heroes.push_back({.id = id,
                      .baseModleID = BattleStage::kKnight,
                      .hPCoefficient = 1,
                      .aTKCoefficient = 1,
                      .actionID = TestWorld::kAction});
    // Hero 1 gets level row 101 and hero 101 gets 10101, so no two rows share an id.
    levels.push_back({.levelId = id * 100 + 1,
                      .size = {0.5f, 2},
                      .viewRangeID = TestWorld::kViewRange,
                      .atkSpeed = 1,
                      .moveSpeed = 1});
  }
  SetRows<HeroCfgMgr>(package, heroes);
  SetRows<HeroLevelCfgMgr>(package, levels);
  SetRows<RangeCfgMgr>(package, {{.id = TestWorld::kViewRange, .rangeSize1 = 10}});
  SetRows<ActionCfgMgr>(package, {{.id = TestWorld::kAction}});
}

}  // namespace

TestWorld::TestWorld(std::map<std::string, std::string> moreFiles) : BattleStage(WithScenes(std::move(moreFiles))) {
  SetHeroRows(package);
  SetRows<SceneCfgMgr>(package, {{.id = kHall, .resId = kHall, .type = SceneType::Hall, .camView = 5},
                                 {.id = kArena, .resId = kArena, .type = SceneType::Instance, .camView = 5}});
  SetRows<SceneResCfgMgr>(package, {{kHall, "Hall", "Hall"}, {kArena, "Arena", "Arena"}});
  SetRows<BattleGlobalConfigCfgMgr>(package, {{"AIFile", kAIFile}});
  SetRows<UICfgMgr>(package, {});
  package.SetData(kAIFile, kTrees);

  // The tables and the tree file are written before the managers start, so that they are there for
  // whatever is read from now on.
  TimeMgr::Init();
  SceneMgr::InitScene();
  EntityMgr::Instance().Init();
  CameraMgr::Init();
  beforeBattle = [](float deltaTime) { EntityMgr::Instance().Update(deltaTime); };
}

Entity* TestWorld::Create(const Delegate<void(CObj&)>& shape) {
  auto* cmd = CmdUtility::GetCmd<CreateEntityCmd>();
  // The defaults go in first, so `shape` needs to touch only what differs.
  cmd->cobj().eType = EntityType::Hero;
  cmd->cobj().cfgId = kHero;
  shape(cmd->cobj());
  return cmd->Call<Entity*>();
}

Entity& TestWorld::Add(const Recruit& recruit) {
  Entity* entity = Create([&](CObj& obj) {
    obj.eType = recruit.eType;
    obj.cfgId = recruit.cfgId;
    obj.campType = recruit.camp;
    obj.pos = recruit.pos;
    obj.dir = {0, recruit.yaw, 0};
    obj.fightingVal = recruit.hp;
  });
  if (!entity) throw std::runtime_error("the entity was refused");
  // Attack would otherwise follow the fighting value, which carries the hit points here: 100 by
  // default instead of 10. The base and the current value are set together.
  entity->dbase().baseAtkVal = entity->dbase().atkVal = recruit.atk;
  return *entity;
}

void TestWorld::ShowAll() {
  const auto isShown = [](const Entity* entity) { return entity->actor()->isShown(); };
  if (!RunFramesUntil([&] { return std::ranges::all_of(EntityMgr::Instance().entityList(), isShown); })) {
    throw std::runtime_error("an entity's model never showed");
  }
}

void TestWorld::SwitchScene(int sceneId) {
  if (!SceneMgr::SwitchScene(sceneId)) throw std::runtime_error("the switch was refused");
  EventMgr::Notify(EventId::Lua_OnLoadingShowComplete);
  if (!RunFramesUntil([] { return !SceneMgr::IsSwitchingScene(); })) throw std::runtime_error("the switch never ended");
}

}  // namespace vostrel
