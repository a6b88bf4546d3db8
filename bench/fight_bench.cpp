// Two armies that fight by themselves, from tables, action sets and behaviour trees, with health bars but no drawing.
//
// "speed" is simulated time over processor time, and "fighterNanoseconds" the processor time of a frame over the number
// of fighters. "allocations" counts those of a warm frame, and "allocationsAfterFirstSecond" all from the end of the
// fight's first second to its last frame. The label is a digest of who was hit, how hard and in what order, which a
// speed-up must not change. Warm means that the pools have seen their busiest moment, which takes minutes of fighting.

#include "bench/support/allocations.h"
#include "bench/support/health_bars.h"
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

constexpr int kSoldier = 1, kArcher = 2, kMage = 3, kHealer = 4, kSpikes = 5;
constexpr int kReach = 2, kSweep = 3, kBowshot = 4;

/// In a stalemate nobody dies and no trap is laid, so nothing is made. In a battle the fallen are replaced.
enum class Fight { Stalemate, Battle };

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

void AddSets() {
  AddSet("Move", "move");
  AddSet("Die", "die");
  AddSet("Slash", "attack", Attack(kSweep, 2));
  AddSet("Mend", "attack", Attack(kBowshot, 3));
  AddSet("Arrow", "attack", Shoot(1));
  AddSet("Bomb", "attack", Shoot(2));
}

void WriteRules(const TestPackage& package, Fight fight) {
  SetRows<RangeCfgMgr>(package,
                       {{TestWorld::kViewRange, 0, 10}, {kReach, 0, 1.5f}, {kSweep, 1, 2, 2}, {kBowshot, 0, 8}});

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
  AmmoCfg lastBomb = bomb;
  lastBomb.id = 3;
  if (fight == Fight::Battle) lastBomb.trapID = {kSpikes};
  SetRows<TrapCfgMgr>(package, {{.id = kSpikes, .heroId = kSpikes, .liveTime = 4000, .liveNum = 2}});
  SetRows<AmmoCfgMgr>(package, {arrow, bomb, lastBomb});
  SetRows<AmmoGroupCfgMgr>(package, {{.id = 1, .ammoIds = {1}}, {.id = 2, .ammoIds = {2, 3}, .delayedTime = {0, 100}}});

  constexpr int kBash = 6;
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
  SetRows<SkillCfgMgr>(
      package, {skill(kSoldier, 1000, "Slash", kReach, kCut), skill(kArcher, 1000, "Arrow", kBowshot, 0), throwBomb,
                mend, bash, skill(kSpikes, 1000, "Slash", kReach, kCut)});

  std::vector<HeroLevelCfg> levels;
  for (const int hero : {kSoldier, kArcher, kMage, kHealer, kSpikes}) {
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

/// Five ranks a side, kept at full strength so that the last frame is as crowded as the first.
class Armies {
 public:
  Armies(int64_t perSide, Fight fight) : _fighters(2 * perSide), _hp(fight == Fight::Battle ? 300 : 10'000'000) {}

  void FightFrame() {
    for (int place = 0; place < std::ssize(_fighters); ++place) {
      if (!_fighters[place]) _Recruit(place);
    }
    RunFrame();
  }

  uint32_t digest = 0;
  int deaths = 0;

 private:
  void _Recruit(int place) {
    constexpr int kRanks[] = {kSoldier, kSoldier, kArcher, kMage, kHealer};
    const bool isHero = place % 2 == 0;
    const int rank = place / 2 % 5, file = place / 10;
    Entity& entity =
        TestWorld::Add({.eType = isHero ? EntityType::Hero : EntityType::Monster,
                        .cfgId = kRanks[rank],
                        .camp = isHero ? CampType::Avatar : CampType::Monster,
                        .pos = {(isHero ? -1.0f : 1.0f) * static_cast<float>(5 + rank), 0, static_cast<float>(file)},
                        .hp = _hp});
    entity.dbase().onHpUpdated.Add([this, place](int hp, int) {
      digest = (digest * 31 + place) * 31 + hp;
      deaths += hp == 0;
    });
    entity.SetAIActive(true);
    _fighters[place] = &entity;
  }

  std::vector<Weak<Entity>> _fighters;
  int _hp;
};

const TestWorld& World() {
  static const TestWorld world(HealthBarFiles());
  if (!UIMgr::isInit()) {
    StartHealthBars(world.package);
    AddSets();
  }
  return world;
}

/// The arguments are the fighters on a side and the seconds of warming up.
void FightFrame(benchmark::State& state, Fight fight) {
  WriteRules(World().package, fight);
  Random::Seed(1);
  Armies armies(state.range(0), fight);
  uint64_t afterFirstSecond = 0;
  for (int64_t frame = 0; frame < state.range(1) * Time::kFixedClockRate; ++frame) {
    if (frame == Time::kFixedClockRate) afterFirstSecond = AllocationsSoFar();
    armies.FightFrame();
  }
  armies.deaths = 0;
  {
    const AllocationCounter allocations(state);
    for (auto _ : state) armies.FightFrame();
    // Before the counters are set, which allocates.
    afterFirstSecond = AllocationsSoFar() - afterFirstSecond;
  }
  state.counters["allocationsAfterFirstSecond"] = static_cast<double>(afterFirstSecond);
  state.counters["speed"] = {1.0 / Time::kFixedClockRate, benchmark::Counter::kIsIterationInvariantRate};
  state.counters["fighterNanoseconds"] = {2e-9 * static_cast<double>(state.range(0)),
                                          benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert};
  state.counters["deaths"] = armies.deaths;
  state.counters["traps"] =
      static_cast<double>(std::ranges::count_if(EntityMgr::Instance().entityList(), &Entity::IsTrap));
  state.SetLabel(Format("hits {0:X8}", armies.digest));
  EntityMgr::Instance().Clear();
}
BENCHMARK_CAPTURE(FightFrame, Battle, Fight::Battle)->Args({20, 1800})->Iterations(9000);
BENCHMARK_CAPTURE(FightFrame, Stalemate, Fight::Stalemate)->Args({20, 1800})->Iterations(9000);
BENCHMARK_CAPTURE(FightFrame, Battle, Fight::Battle)->Args({500, 20})->Iterations(300);
BENCHMARK_CAPTURE(FightFrame, Stalemate, Fight::Stalemate)->Args({500, 60})->Iterations(600);

}  // namespace
}  // namespace vostrel
