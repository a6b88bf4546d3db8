// Two armies that fight by themselves, from tables, action sets and behaviour trees, without drawing or health bars.
//
// "speed" is simulated time over processor time: at least 100 for 20 a side, and at least 2 for 500. The label is a
// digest of who was hit, how hard and in what order, which a speed-up must not change. A warm frame should allocate
// nothing; warm means that the pools have seen their busiest moment, which takes minutes of fighting.

#include "bench/support/allocations.h"
#include "config/tables/buff_tables.h"
#include "config/tables/hero_tables.h"
#include "config/tables/projectile_tables.h"
#include "config/tables/skill_tables.h"
#include "engine/loop/random.h"
#include "support/action_xml.h"
#include "support/frames.h"
#include "support/table_rows.h"
#include "support/test_world.h"

namespace vostrel {
namespace {

constexpr int kSoldier = 1, kArcher = 2, kMage = 3, kHealer = 4;

void AddSet(const std::string& name, const std::string& animation, const std::string& action = "") {
  const std::string animate = ActionXml("ActionAnimation", {{"name", "string", animation}}, "stop_when_cancel='true'");
  BattleStage::AddActionSets(ActionSetXml(name, animate + action));
}

XmlProperty Int(const char* name, int value) { return {name, "int", std::to_string(value)}; }

std::string Attack(int rangeId, int maxNum) {
  return ActionXml("ActionAttack",
                   {Int("rangeID", rangeId), Int("times", 1), Int("max_num", maxNum), Int("isUseSelectType", 1),
                    Int("hit_effect", BattleStage::kSpark)},
                   "start_time='0.2'");
}

std::string Shoot(int groupId) { return ActionXml("ActionShoot", {Int("ammo_group", groupId)}, "start_time='0.2'"); }

void WriteRules(const TestPackage& package) {
  constexpr int kReach = 2, kSweep = 3, kBowshot = 4;
  SetRows<RangeCfgMgr>(package,
                       {{TestWorld::kViewRange, 0, 10}, {kReach, 0, 1.5f}, {kSweep, 1, 2, 2}, {kBowshot, 0, 8}});
  AddSet("Move", "move");
  AddSet("Die", "die");
  AddSet("Slash", "attack", Attack(kSweep, 2));
  AddSet("Mend", "attack", Attack(kBowshot, 3));
  AddSet("Arrow", "attack", Shoot(1));
  AddSet("Bomb", "attack", Shoot(2));

  constexpr int kCut = 1, kShove = 2, kCure = 3, kStun = 1, kPoison = 2, kRage = 3;
  SetRows<DamageCfgMgr>(package, {{.id = kCut, .dmgType = 1, .percentVal = 1},
                                  {.id = kShove, .dmgType = 1, .percentVal = 2, .hitBack = {1, 0.3f}},
                                  {.id = kCure, .dmgType = 2, .percentVal = 1}});
  SetRows<BuffCfgMgr>(package,
                      {{.id = kStun, .efectType = 15, .time = 500},
                       {.id = kPoison, .applyTimes = 3, .interval = 1000, .dmgID = kCut, .fxId = BattleStage::kAura},
                       {.id = kRage, .overlay = 3, .time = 3000, .type = 1, .attribs = {2, 3, 10, 2, 11, -10}}});

  const AmmoCfg arrow{.id = 1,
                      .effectId = BattleStage::kAura,
                      .width = 0.4f,
                      .height = 0.6f,
                      .moveType = 1,
                      .range = 10,
                      .speed = 12,
                      .dmgID = kCut};
  AmmoCfg bomb = arrow;
  bomb.id = bomb.moveType = 2;
  bomb.attackEffect = BattleStage::kSpark;
  bomb.addBuff = kPoison;
  SetRows<AmmoCfgMgr>(package, {arrow, bomb});
  SetRows<AmmoGroupCfgMgr>(package, {{.id = 1, .ammoIds = {1}}, {.id = 2, .ammoIds = {2, 2}, .delayedTime = {0, 100}}});

  constexpr int kBash = 5;
  const auto skill = [](int id, int cdTime, const char* actionSet, int rangeId, int dmgId) {
    return SkillCfg{.id = id,
                    .cdTime = cdTime,
                    .lockTime = 400,
                    .actionSet = actionSet,
                    .attackRangeID = rangeId,
                    .dmgID = {dmgId}};
  };
  SkillCfg bash = skill(kBash, 5000, "Slash", kReach, kShove), throwBomb = skill(kMage, 2000, "Bomb", kBowshot, 0),
           mend = skill(kHealer, 2000, "Mend", kBowshot, kCure);
  bash.addBuff = {kStun};
  throwBomb.inheritTarget = mend.target = 1;
  mend.addBuff = {kRage};
  SetRows<SkillCfgMgr>(package, {skill(kSoldier, 1000, "Slash", kReach, kCut),
                                 skill(kArcher, 1000, "Arrow", kBowshot, 0), throwBomb, mend, bash});

  std::vector<HeroLevelCfg> levels;
  for (const int hero : {kSoldier, kArcher, kMage, kHealer}) {
    levels.push_back({.levelId = hero * 100 + 1,
                      .size = {0.6f, 0.6f},
                      .viewRangeID = TestWorld::kViewRange,
                      .attackId = hero,
                      .atkSpeed = 1,
                      .moveSpeed = 3});
  }
  levels.front().skillID = {kBash};
  SetRows<HeroLevelCfgMgr>(package, levels);
}

/// Five ranks a side. Nobody dies, so that the last frame is as crowded as the first.
void Muster(int64_t perSide, uint32_t& digest) {
  constexpr int kRanks[] = {kSoldier, kSoldier, kArcher, kMage, kHealer};
  for (int place = 0; place < 2 * perSide; ++place) {
    const bool isHero = place % 2 == 0;
    const int rank = place / 2 % 5, file = place / 10;
    Entity& entity =
        TestWorld::Add({.eType = isHero ? EntityType::Hero : EntityType::Monster,
                        .cfgId = kRanks[rank],
                        .camp = isHero ? CampType::Avatar : CampType::Monster,
                        .pos = {(isHero ? -1.0f : 1.0f) * static_cast<float>(5 + rank), 0, static_cast<float>(file)},
                        .hp = 10'000'000});
    entity.dbase().onHpUpdated.Add([&digest, place](int hp, int) { digest = (digest * 31 + place) * 31 + hp; });
  }
  TestWorld::ShowAll();
  for (Entity* entity : EntityMgr::Instance().entityList()) entity->SetAIActive(true);
}

void FightFrame(benchmark::State& state) {
  static const TestWorld world;
  if (Time::frameCount() == 0) WriteRules(world.package);
  Random::Seed(1);
  uint32_t digest = 0;
  Muster(state.range(0), digest);
  RunSeconds(static_cast<float>(state.range(1)));
  {
    const AllocationCounter allocations(state);
    for (auto _ : state) RunFrame();
  }
  state.counters["speed"] = {1.0 / Time::kFixedClockRate, benchmark::Counter::kIsIterationInvariantRate};
  state.SetLabel(Format("hits {0:X8}", digest));
  EntityMgr::Instance().Clear();
}
BENCHMARK(FightFrame)->ArgNames({"side", "warmSeconds"})->Args({20, 1800})->Iterations(9000);
BENCHMARK(FightFrame)->ArgNames({"side", "warmSeconds"})->Args({500, 60})->Iterations(900);

}  // namespace
}  // namespace vostrel
