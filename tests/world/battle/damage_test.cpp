/*
 * Casts skills whose actions attack and checks who is hit, by how much, and what follows from a
 * hit: a push, a buff, an effect, another skill or a death. The way leads from a skill row to its
 * action set, which picks targets by range, and from there to the damage rows that the skill
 * names. Tests rewrite those rows between casts, and the later ones let handlers and follow-up
 * skills change the fight while a hit is being dealt.
 */
#include "engine/base/format.h"
#include "support/action_xml.h"
#include "world/actor/battle_actor.h"
#include "world/battle/arena.h"
#include "world/battle/btle_mgr.h"
#include "world/entity/entity_mgr.h"

namespace vostrel {
namespace {

using testing::ElementsAre;

class Damage : public Arena {
 protected:
  static constexpr int kStrike = 1;

  Damage() {
    // One hit on everyone within 20, so that a test need not place its fighters with care.
    AddSet("Strike", "ActionAttack", {{"rangeID", kFar}, {"times", 1}, {"hit_effect", BattleStage::kSpark}});
    // The fixed 10 does not depend on the attacker's attack value.
    Rows<DamageCfgMgr>({{.id = 1, .dmgType = 1, .fixVal = 10}});
    Rows<SkillCfgMgr>({{.id = kStrike, .actionSet = "Strike", .dmgID = {1}}});
  }

  /// The first frame makes the action and the second lets it hit.
  static void Strike(Entity& attacker, int skillId = kStrike) {
    EXPECT_TRUE(Cast(attacker, skillId));
    RunFrames(2);
  }
};

TEST_F(Damage, ThreeHitsKillOnceAndTheLastPushesNothing) {
  Rows<DamageCfgMgr>(
      {{.id = 1, .dmgType = 1, .percentVal = 1.5f, .fixVal = 10, .hitBack = {2, 0.1f}, .deadAst = "Wait"}});
  Entity& hero = Hero({.yaw = 90, .atk = 7, .skills = {kStrike}});
  Entity& foe = Monster({.pos = {1, 0, 0}, .hp = 50});
  int deaths = 0;
  OnDeath([&](Entity&) { ++deaths; });
  // The hero faces along x, so the pushes lead from 1 to 3 and 5. The third hit kills and does not
  // push, and the fourth finds a dead target.
  for (const auto& [hp, x] : {std::pair{30, 3.0f}, {10, 5.0f}, {0, 5.0f}, {0, 5.0f}}) {
    Strike(hero);
    RunSeconds(0.2f);
    EXPECT_EQ(foe.dbase().hp(), hp);
    EXPECT_NEAR(foe.actor()->position().x, x, 1e-4f);
  }
  EXPECT_EQ(deaths, 1);
  const DmgInfo& last = foe.dmgInfo();
  // The record holds the full 20, although only 10 hp were left to lose.
  EXPECT_EQ(std::tuple(last.attacker(), last.dmg, last.dmgId, last.dieAst), std::tuple(hero.rid(), 20, 1, "Wait"));
}

TEST_F(Damage, AmountsKeepHpWithinItsBounds) {
  struct Case {
    int dmgType, amount, hp;
  };
  Entity& hero = Hero({.skills = {kStrike}});
  // Each foe starts at 95 of 100. Type 2 heals and type 1 harms, and a negative amount turns
  // either round. INT_MAX comes with a share of 9 times the attack, so the sum is beyond an int
  // and must still kill. Type 3 does nothing but log a line.
  for (const auto [dmgType, amount, hp] :
       {Case{2, 20, 100}, {2, 3, 98}, {1, -20, 100}, {2, -200, 0}, {1, INT_MAX, 0}, {3, 5, 95}}) {
    Rows<DamageCfgMgr>({{.id = 1, .dmgType = dmgType, .percentVal = amount == INT_MAX ? 9.0f : 0, .fixVal = amount}});
    Entity& foe = Monster({});
    foe.dbase().SetHp(95);
    Strike(hero);
    EXPECT_EQ(foe.dbase().hp(), hp) << dmgType << " " << amount;
    EXPECT_EQ(foe.IsDead(), hp == 0);
    // The strike reaches everyone in range, so a foe that stayed would be hit in the next case
    // too.
    EntityHelper::UnLoad(&foe);
  }
  TakeErrors({"不支持的伤害类型：dmgId = 1"});
}

TEST_F(Damage, EachHitOfAnActionHasItsOwnRowOrTheFirst) {
  AddSet("Flurry", "ActionAttack", {{"rangeID", kAhead}, {"times", 3}, {"interval", 500}});
  Rows<DamageCfgMgr>({{.id = 1, .dmgType = 1, .fixVal = 1}, {.id = 2, .dmgType = 1, .fixVal = 10}});
  // Two rows serve three hits: 1, then 10, then the first row again for 1, which gives 99, 89 and
  // 88.
  Rows<SkillCfgMgr>({{.id = kStrike, .actionSet = "Flurry", .dmgID = {1, 2}}});
  Entity& hero = Hero({.skills = {kStrike}});
  const Entity& ahead = Monster({.pos = {0, 0, 4}});
  const Entity& behind = Monster({.pos = {0, 0, -1}});
  Strike(hero);
  Pause(2);
  // An interval of 500 ms is 15 frames. The pause before it does not count, and after 14 frames
  // the second hit is still to come.
  RunFrames(14);
  EXPECT_THAT(Hp(ahead, behind), ElementsAre(99, 100));
  RunFrames();
  EXPECT_THAT(Hp(ahead), ElementsAre(89));
  RunSeconds(3);
  EXPECT_THAT(Hp(ahead, behind), ElementsAre(88, 100));
}

TEST_F(Damage, ALimitKeepsTheFirstOfTheRegistryOrTheNearest) {
  AddSet("First", "ActionAttack", {{"rangeID", kFar}, {"times", 1}, {"max_num", 2}});
  AddSet("Nearest", "ActionAttack", {{"rangeID", kFar}, {"times", 1}, {"max_num", 2}, {"isUseSelectType", 1}});
  Rows<SkillCfgMgr>({{.id = 1, .actionSet = "First", .dmgID = {1}}, {.id = 2, .actionSet = "Nearest", .dmgID = {1}}});
  Entity& hero = Hero({.skills = {1, 2}});
  Entity &a = Monster({.pos = {4, 0, 0}}), &b = Monster({.pos = {1, 0, 0}});
  Entity &c = Monster({.pos = {2, 0, 0}}), &d = Monster({.pos = {3, 0, 0}});
  Strike(hero, 1);
  // Without a selection the limit of 2 takes the foes in the order they were added, however far
  // away they are.
  EXPECT_THAT(Hp(a, b, c, d), ElementsAre(90, 90, 100, 100));
  Strike(hero, 2);
  // The distances are 4, 1, 2 and 3, so b and c are the nearest two.
  EXPECT_THAT(Hp(a, b, c, d), ElementsAre(90, 80, 90, 100));
  EntityHelper::UnLoad(&a);
  Strike(hero, 1);
  // With a gone, d moves to the front, and the order is d, b, c. That is why d is hit and c is
  // not.
  EXPECT_THAT(Hp(b, c, d), ElementsAre(70, 90, 90)) << "the last has taken the place of the one that left";
}

TEST_F(Damage, BadDataHitsNobody) {
  AddSet("Never", "ActionAttack", {{"rangeID", kFar}});
  AddSet("Nowhere", "ActionAttack", {{"rangeID", 999}, {"times", 1}});
  Rows<SkillCfgMgr>({{.id = 1, .actionSet = "Never", .dmgID = {1}},
                     {.id = 2, .actionSet = "Nowhere", .dmgID = {1}},
                     {.id = 3, .actionSet = "Strike"},
                     {.id = 4, .actionSet = "Strike", .dmgID = {8}}});
  Entity& hero = Hero({.skills = {1, 2, 3, 4}});
  const Entity& foe = Monster({});
  for (const int id : {1, 2, 3, 4}) Strike(hero, id);
  EXPECT_THAT(Hp(foe), ElementsAre(100));
  // Only two of the four casts leave a line: an action without times and a skill without damage
  // ids pass in silence.
  TakeErrors({"范围表.xlsx id 999", "Damage cfg is not found, id = 8"});
}

TEST_F(Damage, ASelfSkillReachesItsCasterAloneWithItsEffectAndBuffs) {
  Rows<BuffCfgMgr>({{.id = 5}, {.id = 6}});
  // Target 2 means the caster alone, whatever the range of the action. Both listed buffs must
  // arrive.
  Rows<SkillCfgMgr>({{.id = kStrike, .actionSet = "Strike", .target = 2, .dmgID = {1}, .addBuff = {5, 6}}});
  Entity& hero = Hero({.skills = {kStrike}});
  const Entity &ally = Hero({}), &foe = Monster({});
  Strike(hero);
  EXPECT_THAT(Hp(hero, ally, foe), ElementsAre(90, 100, 100));
  EXPECT_TRUE(hero.buffMgr()->FindBuff(5) && hero.buffMgr()->FindBuff(6));
  EXPECT_TRUE(RunFramesUntil([&] { return hero.actor()->transform()->childCount() == 2; })) << "a model and an effect";
}

TEST_F(Damage, ATargetOnTheMoveIsThrownUpButNotPushedAgain) {
  Rows<DamageCfgMgr>({{.id = 1, .dmgType = 1, .hitBack = {2, 1}, .hitFly = {1, 1, 1}}});
  Entity& hero = Hero({.skills = {kStrike}});
  const Entity& foe = Monster({});
  Strike(hero);
  // The first hit pushes without throwing, although its row has both.
  EXPECT_TRUE(foe.IsSkillMove() && !foe.IsSkillFly());
  Rows<DamageCfgMgr>({{.id = 1, .dmgType = 1, .hitBack = {9, 1}, .hitFly = {1, 0, 0.1f, 0.1f}}});
  Strike(hero);
  EXPECT_TRUE(foe.IsSkillFly());
  RunSeconds(2);
  // The foe has come down again 2 units along z: the first push ran its full way and the 9 of the
  // second row were not used.
  EXPECT_EQ(foe.actor()->position(), (Vector3{0, 0, 2}));
}

TEST_F(Damage, AFollowUpSkillMayCancelTheActionThatHit) {
  Rows<DamageCfgMgr>({{.id = 1, .dmgType = 1, .fixVal = 10, .hitSkill = 2}, {.id = 2, .dmgType = 1, .fixVal = 1}});
  AddSet("Flurry", "ActionAttack", {{"rangeID", kFar}, {"times", 5}});
  Rows<SkillCfgMgr>({{.id = 1, .actionSet = "Flurry", .dmgID = {1}}, {.id = 2, .actionSet = "Strike", .dmgID = {2}}});
  Entity& hero = Hero({.skills = {1, 2}});
  const Entity &a = Monster({}), &b = Monster({});
  Strike(hero);
  RunSeconds(1);
  // The first swing reaches both for 10, even though the hit on a already casts the follow-up. The
  // follow-up takes 1 more and ends the other four swings.
  EXPECT_THAT(Hp(a, b), ElementsAre(89, 89));
}

TEST_F(Damage, HitsThatCastTheirSkillAgainStopAtABudgetOfSetsWithOneLine) {
  // Sets that do not end each other, two hits each and no cooldown: each set casts two more.
  BattleStage::AddActionSets(ActionSetXml(
      "Twice", ActionXml("ActionAttack", {{"rangeID", "int", std::to_string(kFar)}, {"times", "int", "2"}}),
      "AST_STATUS"));
  struct Case {
    std::vector<int> hitSkills;
  };
  // In the first case a skill casts itself; in the second, two skills cast each other in turn.
  for (const auto& [hitSkills] : {Case{{1}}, Case{{2, 1}}}) {
    std::vector<DamageCfg> damages;
    std::vector<SkillCfg> skills;
    std::vector<int> skillIds;
    for (int i = 0; i < std::ssize(hitSkills); ++i) {
      damages.push_back({.id = i + 1, .dmgType = 1, .fixVal = 1, .hitSkill = hitSkills[i]});
      skills.push_back({.id = i + 1, .actionSet = "Twice", .dmgID = {i + 1}});
      skillIds.push_back(i + 1);
    }
    Rows<DamageCfgMgr>(damages);
    Rows<SkillCfgMgr>(skills);
    Entity& hero = Hero({.skills = skillIds});
    Entity& foe = Monster({.hp = 1000000});
    EXPECT_TRUE(Cast(hero, 1));
    RunFrames(30);
    EXPECT_LE(hero.actor()->astSetCount(), EntitySkillMgr::kMostSetsForAHit);
    // More than 500 hits must land, so the chain really ran up against the limit.
    EXPECT_LT(foe.dbase().hp(), 1000000 - 500);
    TakeErrors(
        {Format("Skill {0} is not cast for a hit, nor any other, while 100 action sets play on entity {1}: does "
                "a hit's skill cast itself again?",
                hitSkills.front(), hero.rid())});
    // The refusals go on as long as the sets play, but they must not fill the log.
    RunSeconds(1);
    EXPECT_THAT(log.errors(), testing::IsEmpty());
    // Both leave before the next case, so that its count of sets starts afresh and its strikes
    // find one foe.
    EntityHelper::UnLoad(&hero);
    EntityHelper::UnLoad(&foe);
    RunFrames(2);
  }
}

TEST_F(Damage, ADeadAttackerDealsNothing) {
  AddSet("Flurry", "ActionAttack", {{"rangeID", kFar}, {"times", 5}});
  Rows<SkillCfgMgr>({{.id = 1, .actionSet = "Flurry", .dmgID = {1}}});
  Entity& hero = Hero({.skills = {1}});
  const Entity& foe = Monster({});
  Strike(hero);
  hero.dmgInfo().DoKillSelf();
  // The battle manager is updated by hand, so nothing else runs between the death and the check.
  // Four swings are still open, and none may land.
  BtleMgr::Update(0.1f);
  EXPECT_THAT(Hp(foe), ElementsAre(90));
}

TEST_F(Damage, WhoeverHearsOfADeathMayCastAndRemove) {
  Rows<BuffCfgMgr>({{.id = 5}});
  Rows<DamageCfgMgr>({{.id = 1, .dmgType = 1, .fixVal = 10, .hitSkill = kStrike}});
  Rows<SkillCfgMgr>({{.id = kStrike, .actionSet = "Strike", .dmgID = {1}, .addBuff = {5}}});
  Entity& hero = Hero({.skills = {kStrike}});
  Monster({.hp = 1});
  Entity &removed = Monster({}), &hit = Monster({});
  Monster({.hp = 1});
  Entity& spared = Monster({});
  Weak<Entity> newcomer;
  OnDeath([&](Entity& dead) {
    EntityHelper::UnLoad(&dead);
    // The first death casts, removes a waiting target and adds a newcomer; the second removes the
    // attacker in the middle of its own strike.
    if (newcomer) return EntityHelper::UnLoad(&hero);
    EXPECT_TRUE(Cast(hero, kStrike));
    EntityHelper::UnLoad(&removed);
    newcomer = &Monster({});
  });
  Strike(hero);
  RunSeconds(1);
  // One target was struck between the two deaths. The last was due after the attacker had gone,
  // and the newcomer was no target of this strike; the skill cast in between lands on nobody.
  EXPECT_THAT(Hp(hit, spared, *newcomer), ElementsAre(90, 100, 100));
  EXPECT_EQ(EntityMgr::Instance().entityList().size(), 3);
}

}  // namespace
}  // namespace vostrel
