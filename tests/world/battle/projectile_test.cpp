/*
 * Fires projectiles, mostly by casting a skill, and checks their flight, hits, traps and removal
 * frame by frame. The fixture writes the config rows, Load() swaps the ammunition that group 1
 * fires, Shoot() casts and runs the first frame, and Flight(), InTheAir() and Traps() read the
 * outcome from the effect root and the entity registry. A test therefore has to load before it
 * shoots. The expected numbers rest on 30 frames a second, so that a speed of 6 means steps of
 * 0.2, and on a shooter at the origin that faces +x.
 */
#include "world/battle/projectile.h"

#include "engine/render/renderer.h"
#include "support/action_xml.h"
#include "world/action/ast_cast_agent.h"
#include "world/actor/battle_actor.h"
#include "world/actor/fx_mgr.h"
#include "world/battle/arena.h"
#include "world/battle/projectile_mgr.h"
#include "world/entity/entity_mgr.h"

namespace vostrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

auto Near(Vector3 expected, float slack = 1e-3f) {
  return testing::Truly([=](Vector3 actual) { return (actual - expected).magnitude() <= slack; });
}

class Projectiles : public Arena {
 protected:
  // kShot and kAimedShot play the same action set and differ in inheritTarget, which lets Shoot()
  // fire with or without a target.
  static constexpr int kShot = 1, kAimedShot = 2, kTrap = 3;

  // The skill rows go in before the hero is made, because a hero looks up its skills on creation
  // and an id without a row is logged as an error.
  Projectiles() {
    AddSet("Shoot", "ActionShoot", {{"ammo_group", 1}});
    Rows<SkillCfgMgr>(
        {{.id = kShot, .actionSet = "Shoot"}, {.id = kAimedShot, .actionSet = "Shoot", .inheritTarget = 1}});
    Rows<DamageCfgMgr>({{.id = 1, .dmgType = 1, .fixVal = 10}});
    Rows<TrapCfgMgr>({{.id = kTrap, .heroId = kTrapHero, .liveTime = 60000, .liveNum = 1}});
    Rows<AmmoGroupCfgMgr>({{.id = 1, .ammoIds = {1}}});
    Load({.moveType = 1, .range = 10, .speed = 6});
    shooter = &Hero({.yaw = 90, .skills = {kShot, kAimedShot}});
  }

  /// As the ammunition 1, with a box of 0.5 by 0.5 that deals 10.
  void Load(AmmoCfg ammo) {
    // Both ids are overwritten to match the group's ammunition and the damage row of 10, so a test
    // cannot choose them through its argument.
    ammo.id = ammo.dmgID = 1;
    ammo.effectId = BattleStage::kAura;
    ammo.width = ammo.height = 0.5f;
    Rows<AmmoCfgMgr>({ammo});
  }

  /// Runs the frame in which the projectiles are made and take their first step.
  void Shoot(Entity* target = nullptr) {
    EXPECT_TRUE(Cast(*shooter, target ? kAimedShot : kShot, target));
    RunFrames();
  }

  static std::vector<Vector3> InTheAir() {
    std::vector<Vector3> positions;
    // Whatever hangs under the effect root is listed, so a hit effect counts as well as a shot.
    for (const Transform* object : FxMgr::fxRoot()->children()) positions.push_back(object->position());
    return positions;
  }
  /// The positions of the one projectile in every frame until it is gone.
  static std::vector<Vector3> Flight() {
    std::vector<Vector3> path;
    // The position is stored before the next frame runs, so the first entry is where Shoot() left
    // the projectile, one step from its start. The cap of 900 frames, or 30 seconds, ends the loop
    // for a shot that never disappears.
    for (; !InTheAir().empty() && path.size() < 900; RunFrames()) path.push_back(InTheAir().front());
    return path;
  }
  static std::vector<Vector3> Traps() {
    std::vector<Vector3> positions;
    for (const Entity* entity : EntityMgr::Instance().entityList()) {
      if (entity->IsTrap()) positions.push_back(entity->actor()->position());
    }
    return positions;
  }

  Entity* shooter;
};

// Fifty steps of 0.2 reach 10.0, and the next would reach 10.2, beyond the range of 10.1. The trap
// is listed twice, so two stand at the point where the flight ended.
TEST_F(Projectiles, AStraightOneEndsBeforeTheStepThatWouldPassItsRange) {
  Load({.moveType = 1, .range = 10.1f, .speed = 6, .trapID = {kTrap, kTrap}});
  Shoot();
  EXPECT_EQ(FxMgr::fxRoot()->GetChild(0)->object()->GetComponent<Renderer>()->sortingLayerName(), "Objects");
  const std::vector<Vector3> path = Flight();
  ASSERT_EQ(path.size(), 50);
  EXPECT_THAT(path.front(), Near({0.2f, 0, 0}));
  EXPECT_THAT(Traps(), ElementsAre(Near({10, 0, 0}), Near({10, 0, 0})));
}

// The speed changes by 30 / 30 = 1 a frame and the limit does not clamp it. Going up it runs 6, 7,
// 8, 9 and stays at 9, the first value past 8.5; going down it runs 6, 5, 4, 3 and stays at 3. The
// first step still uses the unchanged 6.
TEST_F(Projectiles, SpeedChangesUntilItHasPassedItsLimit) {
  struct Case {
    float acceleration, maxSpeed, lastSpeed;
  };
  for (const auto [acceleration, maxSpeed, lastSpeed] : {Case{30, 8.5f, 9}, Case{-30, 3.5f, 3}}) {
    Load({.moveType = 1, .range = 10, .speed = 6, .acceleration = acceleration, .maxSpeed = maxSpeed});
    Shoot();
    const std::vector<Vector3> path = Flight();
    EXPECT_NEAR(path[0].x * 30, 6, 1e-3f);
    EXPECT_NEAR((path[21].x - path[20].x) * 30, lastSpeed, 1e-3f);
  }
}

TEST_F(Projectiles, APiercingOneHitsTwoOfThreeOnceEachAndLeavesItsTrap) {
  Load({.moveType = 1, .range = 20, .speed = 6, .hitTimes = 1, .dmgTimes = 2, .pierce = 1, .trapID = {kTrap}});
  // The farthest monster is created first, so the two hits must follow the order of meeting and
  // not that of the registry.
  const Entity &third = Monster({.pos = {6, 0, 0}}), &first = Monster({.pos = {2, 0, 0}}),
               &second = Monster({.pos = {4, 0, 0}});
  const Entity& ally = Hero({.pos = {1, 0, 0}});
  Shoot();
  Flight();
  EXPECT_THAT(Hp(ally, first, second, third), ElementsAre(100, 90, 90, 100));
  EXPECT_THAT(Traps(), ElementsAre(Near({3.6f, 0, 0})));
  // The trap is the newest entity, hence the last in the list.
  EXPECT_EQ(EntityMgr::Instance().entityList().back()->dbase().campType, CampType::Avatar);
}

TEST_F(Projectiles, LimitsDecideHowOftenEachOfAPairIsHit) {
  struct Case {
    int pierce, hitTimes, dmgTimes;
    std::vector<int> hp;
  };
  // Every monster starts at 100 and a hit takes 10. Without pierce the shot hits both in the same
  // frame and ends, unless dmgTimes = 1 stops it after the first. With pierce, hitTimes = 2 caps
  // the hits per body, while dmgTimes = 3 caps the total, shared out as a, b, a. With neither
  // limit each body is hit seven times while the shot passes.
  for (const auto& [pierce, hitTimes, dmgTimes, hp] :
       {Case{0, 0, 0, {90, 90}}, {0, 0, 1, {90, 100}}, {1, 2, 0, {80, 80}}, {1, 0, 3, {80, 90}}, {1, 0, 0, {30, 30}}}) {
    Load({.moveType = 1, .range = 5, .speed = 6, .hitTimes = hitTimes, .dmgTimes = dmgTimes, .pierce = pierce});
    Entity &a = Monster({.pos = {1.95f, 0, 0}}), &b = Monster({.pos = {1.95f, 0, 0}});
    Shoot();
    Flight();
    EXPECT_EQ(Hp(a, b), hp) << pierce << hitTimes << dmgTimes;
    // The pair has to go, or it would stand in the way of the next case.
    EntityHelper::UnLoad(&a);
    EntityHelper::UnLoad(&b);
  }
}

// At yaw 90 the right axis is -z, so a deviation of 2 along x moves the hit box to z = -2 while
// the projectile itself flies along z = 0. The monster aside is hit and the one ahead is not.
// After 11 frames the shot is gone, and what remains at x = 1.6 is the spark, on the flight line
// and not at the body.
TEST_F(Projectiles, AHitGivesItsBuffAndShowsItsEffect) {
  Rows<BuffCfgMgr>({{.id = 5}});
  Load({.moveType = 1,
        .range = 5,
        .speed = 6,
        .deviation = {2, 0, 0},
        .attackEffect = BattleStage::kSpark,
        .addBuff = 5});
  const Entity &ahead = Monster({.pos = {2, 0, 0}}), &aside = Monster({.pos = {2, 0, -2}});
  Shoot();
  RunFrames(10);
  EXPECT_THAT(Hp(ahead, aside), ElementsAre(100, 90));
  EXPECT_TRUE(aside.buffMgr()->FindBuff(5));
  EXPECT_THAT(InTheAir(), ElementsAre(Near({1.6f, 0, 0})));
}

TEST_F(Projectiles, ABallisticOneLandsOnItsTargetUnderAtLeastTheUsualGravity) {
  Entity& mark = Hero({.pos = {4, 0, 0}});
  // The mark is 4 away, so the flight takes 4 / 8.1 = 0.494 s, just under 15 frames. The second
  // difference of the heights times 30 * 30 gives the gravity: an acceleration of 5 is raised to
  // 10, while 20 is used as it is.
  for (const auto& [acceleration, gravity] : {std::pair{5.0f, -10.0f}, {20.0f, -20.0f}}) {
    Load({.moveType = 2, .range = 10, .speed = 8.1f, .acceleration = acceleration});
    Shoot(&mark);
    const std::vector<Vector3> path = Flight();
    ASSERT_EQ(path.size(), 15);
    EXPECT_THAT(path.back(), Near({4, 0, 0}, 0.25f));
    EXPECT_NEAR((path[2].y - 2 * path[1].y + path[0].y) * 900, gravity, 0.01f);
  }
  Shoot();
  EXPECT_GT(FxMgr::fxRoot()->GetChild(0)->up().y, 0);
  EXPECT_NEAR(Flight().back().x, 10, 0.3f) << "without a target it flies its range";
}

TEST_F(Projectiles, ABallisticOneWithNoFlightTimeEndsAtOnceAndHitsNothing) {
  Entity& foe = Monster({});
  // A speed of 0 or -1 gives no usable flight time, and at speed 8 the target stands at the start,
  // so the distance is 0. The shot still leaves its trap there, yet the foe on the same spot is
  // unharmed.
  for (const float speed : {0.0f, -1.0f, 8.0f}) {
    Load({.moveType = 2, .range = 10, .speed = speed, .trapID = {kTrap}});
    Shoot(speed > 0 ? &foe : nullptr);
    EXPECT_THAT(InTheAir(), IsEmpty());
  }
  EXPECT_THAT(Traps(), ElementsAre(Near({}), Near({}), Near({})));
  EXPECT_THAT(Hp(foe), ElementsAre(100));
}

TEST_F(Projectiles, AStayingOneAttacksAtOnceAndThenAtItsInterval) {
  Load({.moveType = 0, .speed = 6, .hitInterval = 500, .pierce = 1});
  const Entity& foe = Monster({});
  Shoot();
  // The interval of 500 ms is 15 frames. The pause must not count towards it, so 14 frames bring
  // no second hit and the next one does.
  Pause(3);
  RunFrames(14);
  EXPECT_THAT(Hp(foe), ElementsAre(90));
  RunFrames();
  EXPECT_THAT(Hp(foe), ElementsAre(80));
  // The new shot has to hit in its first frame, so no part of the earlier interval may carry over.
  Shoot();
  EXPECT_THAT(Hp(foe), ElementsAre(70)) << "the same object, used again";
}

TEST_F(Projectiles, AGroupPlacesAndTurnsEachOfItsMembers) {
  Load({.moveType = 1, .range = 10, .speed = 30});
  // At speed 30 the first step is 1 long. The sets may be shorter than the group, and a member
  // without an entry gets no offset or turn. From +x, the second member's -90 turns it to +z, and
  // the third's -90 in rotateSetY points it straight up.
  Rows<AmmoGroupCfgMgr>(
      {{.id = 1, .ammoIds = {1, 1, 1}, .offsetSet = {{2, 1, 3}}, .rotateSet = {0, -90}, .rotateSetY = {0, 0, -90}}});
  Shoot();
  EXPECT_THAT(InTheAir(), ElementsAre(Near({3, 1, -3}), Near({0, 0, 1}), Near({0, 1, 0})));
  // Aiming points the right axis, so a straight flight goes off to the left.
  Shoot(&Hero({.pos = {5, 0, 0}}));
  EXPECT_THAT(InTheAir(), ElementsAre(Near({2, 1, 4}), Near({-1, 0, 0}), Near({0, 1, 0})));

  // A turn of 180 would send a shot to -x, but with rotateAdd the shots scatter around +x instead.
  // After a step of 1, an angle of 10 degrees is 2 * sin(5°) = 0.174 away from the middle, hence
  // the slack.
  Rows<AmmoGroupCfgMgr>({{.id = 1, .ammoIds = std::vector(20, 1), .rotateSet = {180}, .rotateAdd = 10}});
  Shoot();
  EXPECT_THAT(InTheAir(), testing::Each(Near({1, 0, 0}, 0.175f)));
  EXPECT_NE(InTheAir()[0], InTheAir()[1]);
}

TEST_F(Projectiles, DelaysRunForAnyNumberAndEndWithTheAction) {
  // 190 ms is 5.7 frames, so 38 shots join the first in the sixth frame after Shoot(). The last,
  // due after a second, is still waiting when the action is cancelled and must not appear later.
  // Cancelled shots leave no traps either.
  std::vector delays(40, 190);
  delays.front() = 0;
  delays.back() = 1000;
  Rows<AmmoGroupCfgMgr>({{.id = 1, .ammoIds = std::vector(40, 1), .delayedTime = delays}});
  Load({.moveType = 1, .range = 10, .speed = 6, .trapID = {kTrap}});
  Shoot();
  RunFrames(5);
  EXPECT_EQ(InTheAir().size(), 1);
  RunFrames();
  EXPECT_EQ(InTheAir().size(), 39);
  shooter->actor()->CancelActionSet(ActionSetType::AST_ACT);
  EXPECT_THAT(InTheAir(), IsEmpty());
  RunSeconds(1.5f);
  EXPECT_THAT(InTheAir(), IsEmpty());
  EXPECT_THAT(Traps(), IsEmpty());
}

TEST_F(Projectiles, TheActionFinishesWhenNothingIsLeftInTheAir) {
  // Casts through the agent and counts the frames until the action ends. The cookie is read before
  // DoCast() and identifies this play; the cap of 100 frames keeps an action that never ends from
  // hanging the test.
  const auto framesPlayed = [&](std::vector<AmmoGroupCfg> groups) {
    Rows<AmmoGroupCfgMgr>(groups);
    AstCastAgent& agent = AstCastAgent::Get(*shooter->actor());
    const int cookie = agent.cookie;
    EXPECT_TRUE(agent.DoCast("Shoot"));
    int frames = 0;
    for (; shooter->actor()->IsAstPlaying(cookie) && frames < 100; ++frames) RunFrames();
    return frames;
  };
  Rows<AmmoCfgMgr>(
      {{.id = 1, .effectId = BattleStage::kAura, .moveType = 1, .range = 1.1f, .speed = 6}, {.id = 2, .effectId = 99}});
  // With nothing to fire the action takes 3 frames. A range of 1.1 allows 5 steps of 0.2, which
  // makes 8, and a second shot 90 ms later, rounded up to 3 frames, makes 11. A delayed shot holds
  // the action as long as none has flown, even if its ammunition turns out to be unknown, but not
  // once the last flying one is gone.
  EXPECT_EQ(framesPlayed({}), 3);
  EXPECT_EQ(framesPlayed({{.id = 1}}), 3);
  EXPECT_EQ(framesPlayed({{.id = 1, .ammoIds = {2, 3}}}), 3);
  EXPECT_EQ(framesPlayed({{.id = 1, .ammoIds = {3}, .delayedTime = {490}}}), 17);
  EXPECT_EQ(framesPlayed({{.id = 1, .ammoIds = {1, 1}, .delayedTime = {0, 90}}}), 11);
  EXPECT_EQ(framesPlayed({{.id = 1, .ammoIds = {1, 1}, .delayedTime = {0, 2000}}}), 8)
      << "a waiting one does not count";
  TakeErrors({"Ammo group cfg not found, id = 1", "Ammo effect cfg not found, ammoId = 2, effectId = 99",
              "Ammo cfg not found, id = 3", "Ammo cfg not found, id = 3"});
}

TEST_F(Projectiles, AHitOfEitherKindIsNotedForTheRestOfTheCast) {
  std::vector<int> asked;
  CmdHandler<>::AddHandler<OnCastSkillCmd>([&](OnCastSkillCmd& cmd) { asked.push_back(cmd.skillId); });
  const auto thenAsk = [](const char* skillId) {
    return ActionXml("ActionCastSkill", {{"isNeedHit", "bool", "true"}, {"skillId", "int", skillId}},
                     "start_time='0.5'");
  };
  const std::string shoot = ActionXml("ActionShoot", {{"ammo_group", "int", "1"}});
  const std::string swing =
      ActionXml("ActionAttack", {{"rangeID", "int", std::to_string(kNear)}, {"times", "int", "1"}});
  BattleStage::AddActionSets(ActionSetXml("ShootOn", shoot + thenAsk("7")) +
                             ActionSetXml("SwingOn", swing + thenAsk("8")));
  Rows<SkillCfgMgr>({{.id = 1, .actionSet = "ShootOn"}, {.id = 2, .actionSet = "SwingOn", .dmgID = {1}}});
  Entity& hero = Hero({.skills = {1, 2}});
  // The first round has nothing to hit, so neither follow-up may ask for its skill. The monster
  // added after it gives both casts of the second round a hit, well before the question at 0.5 s.
  for (int round = 0; round < 2; ++round) {
    for (const int skillId : {1, 2}) {
      EXPECT_TRUE(Cast(hero, skillId));
      RunSeconds(2);
    }
    Monster({.pos = {0, 0, 1}});
  }
  EXPECT_THAT(asked, ElementsAre(7, 8));
}

TEST_F(Projectiles, AKillMayRemoveTheShooterWithAllItsShots) {
  Rows<AmmoGroupCfgMgr>({{.id = 1, .ammoIds = {1, 1, 1}}});
  Load({.moveType = 1, .range = 10, .speed = 6, .trapID = {kTrap}});
  Monster({.pos = {2, 0, 0}, .hp = 1});
  const Entity& spared = Monster({.pos = {2, 0, 0}});
  // The shooter is unloaded from within the first shot's hit. That shot must not go on to the
  // second monster on the same spot, and the other two must neither hit nor leave traps.
  OnDeath([&](Entity&) { EntityHelper::UnLoad(shooter); });
  Shoot();
  RunSeconds(0.5f);
  EXPECT_THAT(Hp(spared), ElementsAre(100));
  EXPECT_THAT(InTheAir(), IsEmpty());
  EXPECT_THAT(Traps(), IsEmpty());
}

TEST_F(Projectiles, AShotOutlivingItsShooterReadsItAsAbsentAndHitsNothing) {
  // A shooter with a lifetime of its own that borrows the hero's rid. Destroying it while the hero
  // lives shows that the shot follows the life token and not the rid.
  struct Stand final : IShooter, Tracked {
    LifeToken life() const override { return Tracked::life(); }
    int rid() const override { return firer; }
    Vector3 eulerAngles() const override { return {}; }
    void OnHitTarget(Entity& /*target*/) override {}
    int firer = 0;
  };
  Load({.moveType = 1, .range = 10, .speed = 6, .trapID = {kTrap}});
  const Entity& foe = Monster({.pos = {2, 0, 0}});
  auto stand = std::make_unique<Stand>();
  stand->firer = shooter->rid();
  IProjectile* shot = ProjectileMgr::CreateProjectile(*stand, 1, kShot);
  ASSERT_TRUE(shot);
  shot->SetPosition({});
  shot->SetRotation(Quaternion::Euler({0, 90, 0}));
  shot->Start();
  EXPECT_EQ(shot->shooter(), stand.get());
  stand.reset();
  EXPECT_EQ(shot->shooter(), nullptr);

  EXPECT_GT(Flight().size(), 40);
  EXPECT_THAT(Hp(foe), ElementsAre(100));
  EXPECT_EQ(Traps().size(), 1) << "its trap is left as if its shooter had died";
}

TEST_F(Projectiles, ASceneSwitchTakesTheShotsOutOfTheAir) {
  // The second shot is due after 5 s, so running 6 s in the new scene shows that the waiting one
  // was dropped too.
  Rows<AmmoGroupCfgMgr>({{.id = 1, .ammoIds = {1, 1}, .delayedTime = {0, 5000}}});
  Load({.moveType = 1, .range = 1000, .speed = 6, .trapID = {kTrap}});
  Shoot();
  ASSERT_EQ(InTheAir().size(), 1);
  TestWorld::SwitchScene(TestWorld::kHall);
  RunSeconds(6);
  EXPECT_THAT(InTheAir(), IsEmpty());
  EXPECT_THAT(EntityMgr::Instance().entityList(), IsEmpty());
}

}  // namespace
}  // namespace vostrel
