/*
 * Puts buffs on one monster and checks what they do to its hp, attributes, locks, animation and
 * effects, and what remains when they end. Each test writes its own buff rows, adds them by id on
 * behalf of a source hero, and lets frames move the client clock. Several tests remove an entity
 * in the middle of this, because managers are pooled and the next entity must not inherit
 * anything.
 */
#include "world/action/ast_cast_agent.h"
#include "world/actor/battle_actor.h"
#include "world/battle/arena.h"
#include "world/move/entity_skill_mover.h"

namespace vostrel {
namespace {

using testing::ElementsAre;

class Buffs : public Arena {
 protected:
  // One times the attack value: the source, with an attack of 10, takes 10 hp from the carrier
  // with each hit.
  Buffs() { Rows<DamageCfgMgr>({{.id = 1, .dmgType = 1, .percentVal = 1}}); }

  void Add(int buffId) { carrier.buffMgr()->AddBuff(source, buffId); }
  void Remove(int buffId) { carrier.buffMgr()->RemoveBuff(buffId); }
  bool Has(int buffId) const { return carrier.buffMgr()->FindBuff(buffId); }
  /// The milliseconds from now at which the carrier loses hp in the next five seconds.
  std::vector<int64_t> Ticks() const {
    // The loop ends by the client clock, so the clock must be running. A hit that fell before the
    // call is not seen.
    const int64_t start = TimeMgr::clientStartup();
    std::vector<int64_t> ticks;
    while (TimeMgr::clientStartup() < start + 5000) {
      const int hp = carrier.dbase().hp();
      RunFrames();
      if (carrier.dbase().hp() != hp) ticks.push_back(TimeMgr::clientStartup() - start);
    }
    return ticks;
  }

  Entity& source = Hero({.pos = {5, 0, 0}});
  Entity& carrier = Monster({.pos = {1, 0, 0}, .atk = 100});
};

TEST_F(Buffs, APoisonOutlivesItsSourceAndAPauseAddsNoTick) {
  // The count of three decides how long this one lives; its time of 1 ms does not end it.
  Rows<BuffCfgMgr>({{.id = 1, .time = 1, .applyTimes = 3, .interval = 1000, .dmgID = 1}});
  Add(1);
  EntityHelper::UnLoad(&source);
  Pause(10);
  EXPECT_THAT(Ticks(), ElementsAre(1000, 2000, 3000));
  EXPECT_THAT(Hp(carrier), ElementsAre(70));
  // With the source gone, the hit counts as coming from the carrier's own position instead of the
  // source's x of 5.
  EXPECT_EQ(carrier.dmgInfo().attackerPos, (Vector3{1, 0, 0}));
  EXPECT_FALSE(Has(1));
}

TEST_F(Buffs, AnImmediateOneActsWhenAdded) {
  Rows<BuffCfgMgr>({{.id = 1, .applyTimes = 3, .interval = 1000, .immediately = 1, .dmgID = 1},
                    {.id = 2, .efectType = 4, .applyTimes = 1, .immediately = 1, .dmgID = 1}});
  Add(1);
  EXPECT_THAT(Hp(carrier), ElementsAre(90));
  // The hit at the add is one of the three, so two are left. They bring the hp from 90 to 70, and
  // the second buff makes it 60.
  EXPECT_THAT(Ticks(), ElementsAre(1000, 2000));
  Add(2);
  EXPECT_THAT(Hp(carrier), ElementsAre(60));
  EXPECT_FALSE(Has(2) || carrier.IsLockMove()) << "it was used up before its lock came into force";
}

TEST_F(Buffs, AddingAPeriodicOneAgainRestartsItsCountButNotItsWait) {
  Rows<BuffCfgMgr>({{.id = 1, .applyTimes = 2, .interval = 1000, .dmgID = 1}});
  Add(1);
  RunSeconds(1.5f);
  // A weaker source tells the ticks apart: one of 10 before the second add and two of 1 after it
  // leave 88. Had the count not started again, only one tick would follow.
  source.dbase().atkVal = 1;
  Add(1);
  // The next tick was 500 ms away when the buff was added again, and it still is.
  EXPECT_THAT(Ticks(), ElementsAre(500, 1500));
  EXPECT_THAT(Hp(carrier), ElementsAre(88));
}

TEST_F(Buffs, ATimedOneHitsAtEveryAddAndLastsFromTheLatest) {
  Rows<BuffCfgMgr>({{.id = 1, .time = 5000, .dmgID = 1}, {.id = 2}});
  Add(1);
  Add(2);
  RunSeconds(3);
  Add(1);
  // Five seconds are 150 frames, counted from the second add. The buff without a time stays on.
  RunFrames(149);
  EXPECT_TRUE(Has(1));
  RunFrames();
  EXPECT_TRUE(!Has(1) && Has(2));
  EXPECT_THAT(Hp(carrier), ElementsAre(80));
}

TEST_F(Buffs, StacksStopAtTheOverlayAndComeOffWhole) {
  // Attributes come in threes: calculation, attribute and amount. Calculation 1 adds a fixed
  // amount and 2 a percentage; attribute 3 is the attack value.
  Rows<BuffCfgMgr>({{.id = 1, .overlay = 3, .time = 1000, .attribs = {2, 3, 10}},
                    {.id = 2, .overlay = 0, .attribs = {1, 3, 10}},
                    {.id = 3, .overlay = -1, .attribs = {1, 3, 10}}});
  // Each stack is worth 9 here, and the fourth add changes nothing because the overlay allows
  // three.
  for (const int expected : {109, 118, 127, 127}) {
    Add(1);
    EXPECT_EQ(carrier.dbase().atkVal, expected);
  }
  Add(2);
  Add(3);
  RunSeconds(1);
  // The whole 27 goes at once when the time is up. The rows with overlay 0 and -1 are still on the
  // carrier but add no attack, or this would be more than 100.
  EXPECT_EQ(carrier.dbase().atkVal, 100);
}

TEST_F(Buffs, EveryAttributeTakesAFixedAmountOrAShareOfItsBase) {
  EntityDbase& record = carrier.dbase();
  // The order follows the attribute types 1 to 10, so type 3 is found at index 2.
  const auto values = [&] {
    return std::vector<double>{1.0 * record.phyDef, 1.0 * record.macDef, 1.0 * record.atkVal, record.atkSpeed,
                               record.speed,        1.0 * record.crit,   record.critDmg,      1.0 * record.hitVal,
                               1.0 * record.dodge,  1.0 * record.block};
  };
  // Different bases expose a mix-up between attributes. Crit takes its share from the current
  // value: half of 60 is 30, while its base of 1000 would give 500.
  record.basePhyDef = 10, record.baseMacDef = 20, record.baseHitVal = 30, record.baseDodge = 40, record.baseBlock = 50;
  record.baseCrit = 1000, record.crit = 60, record.baseCritDmg = 3;
  const std::vector<double> before = values();
  // A fixed 50 counts as 0.5 for attack speed, move speed and critical damage, and as 50 for the
  // others.
  const std::vector<double> shares{5, 10, 50, 0.5, 1, 30, 1.5, 15, 20, 25},
      fixed{50, 50, 50, .5, .5, 50, .5, 50, 50, 50};
  for (const int calcType : {1, 2}) {
    for (int type = 1; type <= 10; ++type) {
      Rows<BuffCfgMgr>({{.id = 1, .overlay = 1, .attribs = {calcType, type, 50}}});
      std::vector<double> expected = before;
      expected[type - 1] += (calcType == 1 ? fixed : shares)[type - 1];
      Add(1);
      EXPECT_THAT(values(), testing::Pointwise(testing::DoubleNear(1e-6), expected)) << type;
      Remove(1);
    }
  }
  EXPECT_THAT(values(), testing::Pointwise(testing::DoubleNear(1e-6), before));
}

TEST_F(Buffs, CooldownChangesCountFromTheNextCast) {
  Rows<SkillCfgMgr>(
      {{.id = 1, .cdTime = 8000, .actionSet = "Wait"}, {.id = 2, .cdTime = 12000}, {.id = 3, .cdTime = 500}});
  // Attribute 12 changes the cooldowns of skills and 11 that of the normal attack. The second row
  // holds two triples: 10 percent on skills and 70 ms on the attack.
  Rows<BuffCfgMgr>(
      {{.id = 1, .overlay = 1, .attribs = {2, 12, -10}}, {.id = 2, .overlay = 1, .attribs = {2, 12, 10, 1, 11, 70}}});
  Entity& hero = Hero({.skills = {1, 2}, .attackId = 3});
  const auto added = [&] {
    return std::vector{Skill(hero, 1).addCDTime(), Skill(hero, 2).addCDTime(), Skill(hero, 3).addCDTime()};
  };
  RunSeconds(2);
  hero.buffMgr()->AddBuff(source, 1);
  EXPECT_THAT(added(), ElementsAre(-800, -1200, 0));
  ASSERT_TRUE(Cast(hero, 1));
  hero.buffMgr()->RemoveBuff(1);
  hero.buffMgr()->AddBuff(source, 2);
  EXPECT_THAT(added(), ElementsAre(799, 1199, 70));
  // The cast fixed its cooldown at 8000 - 800 while the first buff was on, so taking that buff off
  // and adding the other does not move it.
  EXPECT_EQ(Skill(hero, 1).GetCDTime(), 7200);
  EntityHelper::UnLoad(&hero);
  // A hero made after the first was unloaded must start without the change that was left on the
  // other's skills.
  EXPECT_EQ(Skill(Hero({.skills = {1}}), 1).addCDTime(), 0);
}

TEST_F(Buffs, BadRowsAreReportedAndTheRestWorks) {
  // Four numbers do not divide into triples, so none of them count, yet the lock of that row
  // works. In the second row type 13 is skipped and the triple after it still adds 7, which makes
  // 107.
  Rows<BuffCfgMgr>({{.id = 1, .efectType = 4, .overlay = 1, .attribs = {1, 3, 5, 1}},
                    {.id = 2, .overlay = 1, .dmgID = 8, .attribs = {1, 13, 5, 1, 3, 7}}});
  for (const int id : {1, 2, 3}) Add(id);
  EXPECT_TRUE(carrier.IsLockMove());
  EXPECT_EQ(carrier.dbase().atkVal, 107);
  TakeErrors({"Buff attribs numbers cfg error, id = 1", "Damage cfg is not found, id = 8",
              "Error buff attrib type, buffId = 2  attribType = 13", "Buff cfg not found, id = 3"});
}

TEST_F(Buffs, ALockHoldsUntilItsLastBuffGoes) {
  // The effect types are bits: 1 locks the normal attack, 2 the skills and 4 movement. Both rows
  // hold bit 2, so the skill lock survives the removal of the first.
  Rows<BuffCfgMgr>({{.id = 1, .efectType = 1 | 2}, {.id = 2, .efectType = 2 | 4}});
  const auto locks = [&] {
    return std::vector{carrier.IsNormalSkillLocked(), carrier.IsSkillLocked(), carrier.IsLockMove()};
  };
  Add(1);
  EXPECT_THAT(locks(), ElementsAre(true, true, false));
  Add(2);
  Remove(1);
  EXPECT_THAT(locks(), ElementsAre(false, true, true));
  Remove(2);
  EXPECT_THAT(locks(), ElementsAre(false, false, false));
}

TEST_F(Buffs, StunAndFreezeInterruptWithoutLocking) {
  Rows<BuffCfgMgr>({{.id = 1, .efectType = 8}, {.id = 2, .efectType = 16}, {.id = 3, .efectType = 16}});
  BattleActor& actor = *carrier.actor();
  ASSERT_TRUE(RunFramesUntil([&] { return actor.isShown(); }));
  for (const int id : {1, 2, 3}) {
    AstCastAgent& agent = AstCastAgent::Get(actor);
    const int cookie = agent.cookie;
    ASSERT_TRUE(agent.DoCast("Wait"));
    carrier.skillMover()->MoveTo(MoveSysIds::SkillMove, false, Vector3::kRight, 5, 1);
    Add(id);
    EXPECT_FALSE(actor.IsAstPlaying(cookie) || carrier.IsLockMove() || carrier.IsSkillLocked()) << id;
    // A stun leaves the animation speed alone, while a freeze sets it to 0. Two freezes overlap at
    // the end, so the speed returns only when both are gone.
    EXPECT_EQ(actor.GetAnimSpeed(), id == 1 ? 1 : 0);
  }
  Remove(2);
  EXPECT_EQ(actor.GetAnimSpeed(), 0);
  Remove(3);
  EXPECT_EQ(actor.GetAnimSpeed(), 1);
}

TEST_F(Buffs, ImmunityRefusesHarmAndEndsWithItsBuffOrItsCarrier) {
  Rows<BuffCfgMgr>({{.id = 1, .efectType = 32, .type = 1}, {.id = 2, .type = 0}, {.id = 3, .type = 1}});
  // Type 0 is the harmful kind that immunity refuses; the third buff has type 1 and gets through.
  for (const int id : {1, 2, 3}) Add(id);
  EXPECT_TRUE(!Has(2) && Has(3));
  Remove(3);
  Add(2);
  EXPECT_FALSE(Has(2));
  Remove(1);
  Add(2);
  EXPECT_TRUE(Has(2));

  Add(1);
  const EntityBuffMgr* pooled = carrier.buffMgr();
  EntityHelper::UnLoad(&carrier);
  EntityBuffMgr& next = *Monster({}).buffMgr();
  // Without the reuse of the same manager, the check below would say nothing about immunity left
  // behind. The old pointer is only compared.
  ASSERT_EQ(&next, pooled);
  next.AddBuff(source, 2);
  EXPECT_TRUE(next.FindBuff(2));
}

TEST_F(Buffs, ALoopingEffectShowsOnceAndATimedOneAtEveryAdd) {
  Rows<BuffCfgMgr>(
      {{.id = 1, .fxId = BattleStage::kAura}, {.id = 2, .fxId = BattleStage::kSpark}, {.id = 3, .fxId = 99}});
  // The model is a child of the transform as well, hence the 1 that is taken off.
  const auto effects = [&] { return carrier.actor()->transform()->childCount() - 1; };
  ASSERT_TRUE(RunFramesUntil([&] { return carrier.actor()->isShown(); }));
  for (const int id : {1, 1, 2, 2, 3}) Add(id);
  ASSERT_TRUE(RunFramesUntil([&] { return effects() > 0; }));
  // One aura for two adds, two sparks for two adds, and nothing for the last buff. A second later
  // only the aura is left.
  EXPECT_EQ(effects(), 3);
  RunSeconds(1);
  EXPECT_EQ(effects(), 1);
  Remove(1);
  EXPECT_EQ(effects(), 0);
}

TEST_F(Buffs, TheCarrierMayBeRemovedByTheHitThatKillsIt) {
  Rows<BuffCfgMgr>({{.id = 1, .applyTimes = 1, .interval = 100, .dmgID = 1},
                    {.id = 2, .efectType = 31, .overlay = 1, .time = 100, .dmgID = 1, .attribs = {1, 3, 5}}});
  std::vector<Entity*> successors;
  OnDeath([&](Entity& dead) {
    EntityHelper::UnLoad(&dead);
    successors.push_back(&Monster({}));
    successors.back()->buffMgr()->AddBuff(*successors.back(), 1);
  });
  // The second buff hits at once and leaves 5 hp; the first kills three frames later, from within
  // its own tick.
  carrier.dbase().SetHp(15);
  Add(1);
  Add(2);
  RunFrames(3);
  // With 1 hp this one dies while the buff is still being added, before its attack bonus and locks
  // have been put on.
  Monster({.hp = 1}).buffMgr()->AddBuff(source, 2);
  RunSeconds(1);
  ASSERT_EQ(successors.size(), 2);
  for (const Entity* successor : successors) {
    // Each successor has lost 10 hp to its own buff. An attack of 15 or a lock would mean that the
    // rest of the dead one's buff had landed on it.
    EXPECT_EQ(std::tuple(successor->dbase().hp(), successor->dbase().atkVal, successor->IsLockMove()),
              std::tuple(90, 10, false));
  }
}

TEST_F(Buffs, InTheHallOnlyHeroesAreHit) {
  Rows<BuffCfgMgr>({{.id = 1, .dmgID = 1}});
  TestWorld::SwitchScene(TestWorld::kHall);
  Entity &hero = Hero({}), &monster = Monster({});
  hero.buffMgr()->AddBuff(monster, 1);
  monster.buffMgr()->AddBuff(hero, 1);
  // Both fighters have an attack of 10 and carry the same buff, so only the scene makes the
  // difference.
  EXPECT_THAT(Hp(hero, monster), ElementsAre(90, 100));
}

}  // namespace
}  // namespace vostrel
