/*
 * Runs entity AI in a test world, frame by frame, and checks where an entity walks, what it casts
 * and how often it thinks. The fixture fills the tables and gives each skill an action set that
 * sends a cast command, whose skill id a handler appends to a shared list. Some tests activate the
 * AI and let frames drive it; others leave it idle and call its manager by hand to see a single
 * decision.
 */
#include <gmock/gmock.h>

#include "app/services/time_mgr.h"
#include "config/tables/hero_tables.h"
#include "config/tables/projectile_tables.h"
#include "config/tables/skill_tables.h"
#include "engine/loop/random.h"
#include "events/event_mgr.h"
#include "support/action_xml.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/printers.h"
#include "support/table_rows.h"
#include "support/test_world.h"
#include "world/action/action_set.h"
#include "world/ai/ai_mgr.h"
#include "world/ai/entity_ai_mgr.h"
#include "world/battle/skill.h"
#include "world/entity/attacked_target.h"
#include "world/move/entity_mover.h"
#include "world/scene_mgr.h"

namespace vostrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Heroes, by what they can do.
enum { kUnarmed = 1, kJabber, kThrower, kRangeless };
// Skills and their ranges. A jab has no cooldown.
enum { kJab = 11, kThrow, kFumble };

class Thinking : public testing::Test {
 protected:
  Thinking() {
    // A fixed seed makes each run draw the same random numbers.
    Random::Seed(3);
    const auto level = [](int hero, int attackId, std::vector<int> skills) {
      // The row id is the hero times 100 plus 1, so kThrower gets 301. The body radius of 0.5 and
      // the speed of 2 are what the distances in the tests are worked out from.
      return HeroLevelCfg{hero * 100 + 1, 0, {0.5f, 2}, TestWorld::kViewRange, attackId, std::move(skills), {}, 1, 2};
    };
    SetRows<HeroLevelCfgMgr>(world.package, {level(kUnarmed, 0, {}), level(kJabber, kJab, {}),
                                             level(kThrower, kJab, {kThrow}), level(kRangeless, kJab, {kFumble})});
    // kFumble points to a range that gets no row here, which is what makes kRangeless special.
    SetRows<RangeCfgMgr>(world.package, {{TestWorld::kViewRange, 0, 10}, {kJab, 0, 1}, {kThrow, 0, 4}});
    std::vector<SkillCfg> skills;
    for (const int id : {kJab, kThrow, kFumble}) {
      skills.push_back({.id = id, .actionSet = std::to_string(id), .attackRangeID = id});
      world.AddActionSets(
          ActionSetXml(std::to_string(id), ActionXml("ActionCastSkill", {{"skillId", "int", std::to_string(id)}})));
    }
    // Index 1 is kThrow, by the order of the loop above. The lock time keeps its caster busy after
    // the cast.
    skills[1].lockTime = 1000;
    SetRows<SkillCfgMgr>(world.package, skills);
    // The trap borrows the jabber's row and has two casts to spend.
    SetRows<TrapCfgMgr>(world.package, {{.id = 1, .heroId = kJabber, .liveNum = 2}});
    world.AddActionSets(ActionSetXml("Move", ActionXml("ActionAnimation", {{"name", "string", "move"}})));
    // The list grows when a skill's action runs, not when the skill is accepted, so tests run
    // frames before they read it.
    CmdHandler<>::AddHandler<OnCastSkillCmd>([this](OnCastSkillCmd& cmd) { casts.push_back(cmd.skillId); });
  }

  // An entity that is only added does not think; activating it here is what separates a thinker
  // from a bystander.
  static Entity& AddThinker(int hero, Vector3 pos = {}) {
    Entity& entity = TestWorld::AddHero(pos, hero);
    SceneMgr::ActiveEntityAI(entity.rid());
    return entity;
  }

  static Entity& AddTrap() {
    auto* cmd = CmdUtility::GetCmd<CreateTrapCmd>();
    cmd->trapId = 1;
    return *cmd->Call<Entity*>();
  }

  // The file must be in the package before Init reads it. The new trees replace the usual ones, so
  // a set that is not named in the text is gone.
  void UseTrees(const std::string& sets) {
    world.package.SetData(TestWorld::kAIFile, "<behaviors>" + sets + "</behaviors>");
    AIMgr::Init();
  }

  TestWorld world;
  std::vector<int> casts;
};

// The hero at distance 2 is an ally and is passed over; of the monsters, the one at 5 is nearer
// than the one at 6.
TEST_F(Thinking, WalksIntoReachOfTheNearestEnemyAndCastsThere) {
  Entity& hero = AddThinker(kJabber);
  world.AddHero({0, 0, 2});
  world.AddMonster({-6, 0, 0});
  world.AddMonster({5, 0, 0});
  RunSeconds(1);
  // At speed 2 the hero has covered at most 2 of the 5 units, so it must still be walking.
  EXPECT_TRUE(hero.mover()->IsMoving(MoveSysIds::SkillTarget));
  EXPECT_THAT(casts, IsEmpty());
  RunSeconds(1.5f);
  EXPECT_THAT(casts, testing::Contains(kJab));
  EXPECT_FALSE(hero.IsMoving());
  EXPECT_NEAR(hero.actor()->position().x, 3.8, 0.1) << "the cast stops the walk once range and body overlap";
}

// The manager is called by hand here, so each answer belongs to one known state: no enemy, an
// enemy while preparing a skill, and an enemy with the hero free again.
TEST_F(Thinking, AnApproachEndsJustInsideTheReachAndSkipsASkillWithoutRange) {
  Entity& hero = world.AddHero({}, kRangeless);
  EXPECT_FALSE(hero.aiMgr()->FindSkillTarget());
  world.AddMonster({3, 0, 4});
  hero.SetSkillPrepareTime(0);
  EXPECT_FALSE(hero.aiMgr()->FindSkillTarget());
  hero.SetUnSkillPrepareTime(0);
  EXPECT_TRUE(hero.aiMgr()->FindSkillTarget());
  RunSeconds(3);
  // The monster is 5 away and the walk ends after 4.2, at (2.52, 0, 3.36). The 0.8 left lies
  // within the jab's radius of 1, the only range that the hero's skills offer.
  EXPECT_EQ(hero.actor()->position(), (Vector3{3, 0, 4} * (4.2f / 5)));

  // Half a unit from the monster the target is already in reach, so the answer is true without a
  // step.
  hero.actor()->SetPosition({3, 0, 3.5f});
  EXPECT_TRUE(hero.aiMgr()->FindSkillTarget());
  EXPECT_FALSE(hero.IsMoving());
}

TEST_F(Thinking, TheFirstReadySkillIsCastAndLocksDecideWhichAre) {
  Entity& hero = world.AddHero({}, kThrower);
  EntityAIMgr& ai = *hero.aiMgr();
  world.AddMonster({1, 0, 0});
  hero.SetLockSkill(EntityStateFlag::Buff);
  hero.SetLockNormalSkill(EntityStateFlag::Buff);
  // The two locks stop casting but do not make the hero count as immovable.
  EXPECT_FALSE(ai.TryCastSkill() || ai.IsSkillsEnabled() || ai.IsImmovable());
  hero.SetUnlockNormalSkill(EntityStateFlag::Buff);
  EXPECT_TRUE(ai.TryCastSkill());
  RunFrames();
  hero.SetUnlockSkill(EntityStateFlag::Buff);
  // Jab and throw are both open now, and the throw goes first: a skill comes before the normal
  // attack.
  EXPECT_TRUE(ai.TryCastSkill());
  RunFrames();
  // While the throw is being prepared the call still answers true but starts nothing, so three
  // successes leave two casts.
  EXPECT_TRUE(ai.TryCastSkill() && ai.IsImmovable() && !ai.IsMoveable()) << "it is preparing the throw";
  RunFrames();
  EXPECT_THAT(casts, ElementsAre(kJab, kThrow));
}

TEST_F(Thinking, TicksTenTimesASecondOfTheClientClockWhileActive) {
  Entity& hero = world.AddHero({}, kJabber);
  world.AddMonster({1, 0, 0});
  // The list is cleared first, so each count covers its own frames only. Thirty frames make a
  // second.
  const auto castsIn = [&](int frames) {
    casts.clear();
    RunFrames(frames);
    return casts.size();
  };
  EXPECT_EQ(castsIn(10), 0);
  EventMgr::Notify(EventId::Lua_ActiveEntityAI, hero.rid());
  EXPECT_EQ(castsIn(1), 1);
  // Waking the AI again makes it think in the very next frame instead of waiting for the rest of
  // its interval.
  SceneMgr::DeactiveEntityAI(hero.rid());
  SceneMgr::ActiveEntityAI(hero.rid());
  EXPECT_EQ(castsIn(1), 1);
  EXPECT_EQ(castsIn(30), 10);

  TimeMgr::OnPause();
  EXPECT_EQ(castsIn(30), 0);
  TimeMgr::OnResume();
  // Death ends the thinking, and a revival does not start it again.
  hero.dmgInfo().DoKillSelf();
  hero.DoRevive();
  EXPECT_EQ(castsIn(30), 0);
}

TEST_F(Thinking, TheSceneWakesOneKindAndStopsAllInTheirTracks) {
  Entity& hero = world.AddHero({}, kJabber);
  Entity& monster = world.AddMonster({20, 0, 0}, kJabber);
  SceneMgr::ActiveAIsByEntityType(EntityType::Monster);
  RunSeconds(1);
  EXPECT_FALSE(hero.IsMoving());
  EXPECT_TRUE(monster.IsMoving());
  SceneMgr::StopAllEntitiesAI();
  RunSeconds(1);
  // One second at speed 2 leads from 20 to 18. The next second adds nothing, because the stop ends
  // the walk as well as the thinking.
  EXPECT_NEAR(monster.actor()->position().x, 18, 0.01);
}

TEST_F(Thinking, StepsAsideByBothRadiiFromALivingBodyThatStandsOnItsSpot) {
  Entity& hero = AddThinker(kUnarmed);
  world.Add({.eType = EntityType::Avatar});
  world.AddHero({0.6f, 0, 0});
  world.AddActionSets(ActionSetXml("Die", ActionXml("ActionActorFx", {{"effect_id", "int", "22"}})));
  world.AddHero().dmgInfo().DoKillSelf();
  // This is longer than the 35 frames within which a step aside starts below, so standing still is
  // a decision and not a check that is yet to come. Neither the avatar, the body 0.6 away nor the
  // dead hero counts.
  RunSeconds(2.2f);
  EXPECT_EQ(hero.actor()->position(), Vector3::kZero);

  // The height of 5 does not matter, only the 0.4 on the ground. The hero then ends 0.5 + 1 = 1.5
  // from where it stood.
  world.AddHero({0, 5, 0.4f}).dbase().radius = 1;
  ASSERT_TRUE(RunFramesUntil([&] { return hero.mover()->IsMoving(MoveSysIds::AdjustPos); }, 35));
  ASSERT_TRUE(RunFramesUntil([&] { return !hero.IsMoving(); }));
  EXPECT_NEAR(hero.actor()->position().magnitude(), 1.5, 1e-4);
}

TEST_F(Thinking, OfSeveralBodiesOnItsSpotItStepsAsideFromTheFirstMade) {
  Entity& hero = AddThinker(kUnarmed);
  Entity& first = world.AddHero({5, 0, 5});
  first.dbase().radius = 1;
  world.AddHero({0.2f, 0, 0}).dbase().radius = 2;
  // It comes after the other, once the grid of bodies has filed both.
  std::vector<const AttackedTarget*> near;
  // The query is made for its effect on the grid; its results are not used. Moving the first body
  // afterwards files it behind the second.
  ASSERT_TRUE(AttackedTarget::AppendNear({}, near));
  first.actor()->SetPosition({0, 0, 0.1f});
  ASSERT_TRUE(RunFramesUntil([&] { return hero.mover()->IsMoving(MoveSysIds::AdjustPos); }, 35));
  ASSERT_TRUE(RunFramesUntil([&] { return !hero.IsMoving(); }));
  // Stepping aside from the second body would give 0.5 + 2 = 2.5.
  EXPECT_NEAR(hero.actor()->position().magnitude(), 1.5, 1e-4);
}

TEST_F(Thinking, ATrapSkipsWhatNeedsLegsAndCastsUntilItIsSpent) {
  // A trap fails CheckPosition, and the NotNode turns that into a success so that the sequence
  // goes on. The monster's set is left out on purpose, so the monster gets no tree and stays where
  // it is put.
  UseTrees(R"(<ai_set name="StaticAtkAI"><node type="SequenceNode">
      <node type="NotNode"><node type="CheckPosition"/></node><node type="FindSkillTarget"/><node type="TryCastSkill"/>
      </node></ai_set>)");
  Entity& trap = AddTrap();
  LogCapture log;
  Entity& monster = world.AddMonster({5, 0, 0}, kJabber);
  SceneMgr::ActiveEntityAI(monster.rid());
  RunSeconds(1.5f);
  EXPECT_THAT(log.errors(), ElementsAre(testing::HasSubstr("AI cfg is not found, name = DynamicAtkAI")));
  EXPECT_FALSE(monster.IsMoving() || trap.IsMoving());

  monster.actor()->SetPosition({1, 0, 0});
  RunSeconds(1);
  // The jab has no cooldown and a second holds ten thoughts, so it is the trap's two lives that
  // end the casting.
  EXPECT_THAT(casts, ElementsAre(kJab, kJab));
}

}  // namespace
}  // namespace vostrel
