/*
 * Checks how skills are ordered, cooled down, locked and refused, how they choose targets, and
 * that the fast search for hittable bodies agrees with the exact overlap test. Most tests write
 * skill rows, create a hero that carries them, and then alternate casts with running frames, so
 * the rows have to come first. Cooldowns and locks are given in milliseconds. The search tests use
 * seeded random scenes and compare both content and order. The Selection fixture instead picks
 * from a fixed list of candidates and names them by their place in it.
 */
#include <cmath>
#include <limits>
#include <set>

#include "config/tables/world_tables.h"
#include "engine/loop/random.h"
#include "world/actor/battle_actor.h"
#include "world/battle/arena.h"
#include "world/battle/entity_range_mgr.h"
#include "world/battle/hittable.h"
#include "world/battle/skill_helper.h"
#include "world/battle/sobj.h"
#include "world/entity/attacked_target.h"

namespace vostrel {
namespace {

using testing::ElementsAre;
using Skills = Arena;

TEST_F(Skills, AreOrderedByWeightWithTheNormalAttackLast) {
  Rows<SkillCfgMgr>(
      {{.id = 1, .priority = 1}, {.id = 2, .priority = 5}, {.id = 3, .priority = 1}, {.id = 4, .priority = 9}});
  // 99 has no row and is reported, and the second 2 is dropped. Skills 1 and 3 tie and keep their
  // order, and 4 goes last despite its weight of 9 because it is the normal attack.
  const Entity& hero = Hero({.skills = {1, 2, 99, 3, 2}, .attackId = 4});
  TakeErrors({"技能表.xlsx id 99"});
  std::vector<int> ids;
  for (const auto& skill : hero.skillMgr()->skills()) ids.push_back(skill->skillId());
  EXPECT_THAT(ids, ElementsAre(2, 1, 3, 4));
  EXPECT_TRUE(Skill(hero, 4).IsNormakAtk());
  // An id that is also in the skill list counts as an ordinary skill.
  EXPECT_FALSE(Skill(Hero({.skills = {4}, .attackId = 4}), 4).IsNormakAtk());
}

TEST_F(Skills, FirstComeReadyWithinAFifthOfTheirCooldown) {
  Rows<SkillCfgMgr>({{.id = 1, .cdTime = 15}, {.id = 2, .cdTime = 4}});
  std::set<int64_t> waits;
  // A fifth of 15 is 3, exclusive, so the first wait is 0, 1 or 2. Sixty heroes make it
  // practically certain that each value turns up. For a cooldown of 4 the fifth rounds down to 0
  // and the skill is ready at once.
  for (int i = 0; i < 60; ++i) waits.insert(Skill(Hero({.skills = {1}}), 1).GetCDTime());
  EXPECT_THAT(waits, ElementsAre(0, 1, 2));
  EXPECT_TRUE(Skill(Hero({.skills = {2}}), 2).IsCanCast());
}

TEST_F(Skills, CoolDownOnTheClockThatAPauseStops) {
  Rows<SkillCfgMgr>({{.id = 1, .maxTimes = 1, .cdTime = 1000, .actionSet = "Wait"}});
  Entity& hero = Hero({.skills = {1}});
  // Uses up the random first wait, which is below a fifth of 1000 ms.
  RunSeconds(0.2f);
  ASSERT_TRUE(Cast(hero, 1));
  Pause(5);
  // The cooldown of 1000 ms is 30 frames. The 5 s of pause must not count, so the skill is still
  // cooling after 29 frames and ready after the next.
  RunFrames(29);
  EXPECT_FALSE(Cast(hero, 1));
  RunFrames();
  EXPECT_TRUE(Cast(hero, 1));
}

TEST_F(Skills, ChargesComeBackOneAtATimeEvenInAPause) {
  Rows<SkillCfgMgr>({{.id = 1, .maxTimes = 3, .cdTime = 1000, .actionSet = "Wait"}});
  Entity& hero = Hero({.skills = {1}});
  const auto castAll = [&] {
    int casts = 0;
    while (Cast(hero, 1)) ++casts;
    return casts;
  };
  ASSERT_TRUE(Cast(hero, 1));
  // The refill starts with the first cast. After 0.8 s and a pause of 0.3 s it has run for 1.1 s,
  // so one charge is back; had the later casts restarted it, it would be due at 1.8 s. Ten more
  // seconds fill the charges to the maximum of 3 and no further.
  RunSeconds(0.8f);
  EXPECT_EQ(castAll(), 2);
  Pause(0.3f);
  EXPECT_EQ(castAll(), 1) << "the later casts did not restart the refill";
  RunSeconds(10);
  EXPECT_EQ(castAll(), 3);
}

TEST_F(Skills, ALockTimeHoldsTheCasterAndAllButCancellingSkills) {
  Rows<SkillCfgMgr>({{.id = 1, .lockTime = 500, .actionSet = "Wait"},
                     {.id = 2, .ifCancel = 1, .lockTime = 1000, .actionSet = "Wait"}});
  Entity& hero = Hero({.skills = {1, 2}});
  ASSERT_TRUE(Cast(hero, 1));
  EXPECT_FALSE(Cast(hero, 1));
  EXPECT_TRUE(Cast(hero, 2));
  // The second cast of skill 2 comes at 0.7 s and its lock of 1 s starts afresh, so it holds until
  // 1.7 s. At 1.4 s skill 1 is still refused, although the earlier lock would have ended at 1.0 s,
  // and by 1.8 s the caster is free.
  RunSeconds(0.7f);
  EXPECT_TRUE(hero.IsLockMove());
  EXPECT_TRUE(Cast(hero, 2));
  RunSeconds(0.7f);
  EXPECT_FALSE(Cast(hero, 1)) << "casting again restarted the lock";
  RunSeconds(0.4f);
  EXPECT_FALSE(hero.IsLockMove());
}

TEST_F(Skills, TimersOfARemovedCasterDoNotReachTheNextOwner) {
  Rows<SkillCfgMgr>({{.id = 1, .maxTimes = 2, .cdTime = 1000, .lockTime = 1000, .actionSet = "Wait"}});
  Entity& first = Hero({.skills = {1}});
  const ISkill* pooled = &Skill(first, 1);
  ASSERT_TRUE(Cast(first, 1));
  RunSeconds(0.8f);
  EntityHelper::UnLoad(&first);
  Entity& second = Hero({.skills = {1}});
  // The test means something only if the second hero got the same pooled skill object. The first
  // hero's lock would have run out 0.2 s after the second one's cast, so a leftover timer would
  // already have ended the new lock when it is checked at 0.8 s.
  ASSERT_EQ(&Skill(second, 1), pooled);
  ASSERT_TRUE(Cast(second, 1));
  RunSeconds(0.8f);
  EXPECT_TRUE(second.IsSkillPrepareTime());
  RunSeconds(0.3f);
  EXPECT_FALSE(second.IsSkillPrepareTime());
}

TEST_F(Skills, EachKindHasItsOwnLock) {
  Rows<SkillCfgMgr>({{.id = 1}, {.id = 2}});
  Entity& hero = Hero({.skills = {1}, .attackId = 2});
  // SetLockSkill() holds the ordinary skill and leaves the normal attack free;
  // SetLockNormalSkill() does the reverse.
  hero.SetLockSkill(EntityStateFlag::Buff);
  EXPECT_TRUE(!Skill(hero, 1).IsCanCast() && Skill(hero, 2).IsCanCast());
  hero.SetUnlockSkill(EntityStateFlag::Buff);
  hero.SetLockNormalSkill(EntityStateFlag::Buff);
  EXPECT_TRUE(Skill(hero, 1).IsCanCast() && !Skill(hero, 2).IsCanCast());
}

TEST_F(Skills, ARefusedCastSpendsNothing) {
  Rows<SkillCfgMgr>({{.id = 1, .cdTime = 4},
                     {.id = 2, .cdTime = 4, .actionSet = "Unknown"},
                     {.id = 3, .needTarget = 1, .cdTime = 4, .actionSet = "Wait", .attackRangeID = kNear},
                     {.id = 4, .actionSet = "Wait"}});
  Entity& hero = Hero({.skills = {1, 2, 3, 4}});
  Monster({});
  hero.skillMgr()->SetTotalSkillTimes(2);
  // None of the refused casts may start a cooldown. Skill 3 is refused although a monster stands
  // on the hero's own spot; unlike the row in the next test, it does not set inheritTarget.
  for (const int id : {1, 2, 3}) EXPECT_TRUE(!Cast(hero, id) && Skill(hero, id).IsCanCast()) << id;
  EXPECT_FALSE(Cast(hero, 5));
  TakeErrors({"Skill actionSet is not config, skillId = 1", "ActionSet is not exist with name = Unknown"});
  // The total of 2 casts is still whole after four refusals, so two succeed and the third fails. A
  // braced list is evaluated from left to right, which keeps the casts in order.
  EXPECT_THAT((std::vector{Cast(hero, 4), Cast(hero, 4), Cast(hero, 4)}), ElementsAre(true, true, false));
}

TEST_F(Skills, ACastFindsATargetAndTurnsToIt) {
  Rows<SkillCfgMgr>({{.id = 1, .needTarget = 1, .actionSet = "Wait", .inheritTarget = 1, .attackRangeID = kNear}});
  Entity& hero = Hero({.skills = {1}});
  // Three units away is out of the near range, so the cast is refused; the monster at distance 2
  // is found. It stands towards -x, which is yaw 270.
  Monster({.pos = {0, 0, 3}});
  EXPECT_FALSE(Cast(hero, 1));
  Monster({.pos = {-2, 0, 0}});
  EXPECT_TRUE(Cast(hero, 1));
  EXPECT_NEAR(hero.actor()->yEulerAngles(), 270, 1e-3f);
}

TEST_F(Skills, TargetsFollowTheCampRule) {
  Rows<SkillCfgMgr>({{.id = 1, .target = 0, .attackRangeID = kNear},
                     {.id = 2, .target = 1, .attackRangeID = kNear},
                     {.id = 3, .target = 2},
                     {.id = 4, .target = -1, .attackRangeID = kFar},
                     {.id = 5, .target = 0},
                     {.id = 6, .target = 0, .attackRangeID = kSector}});
  Entity& hero = Hero({.skills = {1, 2, 3, 4, 5, 6}});
  TakeErrors({"Unsupported range type, rangeId = 104"});
  // Runs the given search on every skill of the hero, in the order of the rows, since their
  // weights are equal.
  const auto found = [&](Entity* (ISkill::*find)() const) {
    std::vector<Entity*> targets;
    for (const auto& skill : hero.skillMgr()->skills()) targets.push_back((*skill.*find)());
    return targets;
  };
  // Alone, the hero is its own target wherever the camp rule admits its own side, and the skills
  // aimed at foes find nobody.
  EXPECT_THAT(found(&ISkill::FindNearestSkillTarget), ElementsAre(nullptr, &hero, &hero, &hero, nullptr, nullptr));

  Entity& ally = Hero({.pos = {9, 0, 0}});
  Monster({.pos = {0, 0, 2}});
  Entity& foe = Monster({.pos = {1.5f, 0, 0}});
  Monster({.pos = {1, 0, 0}}).SetAsBuildingPart();
  // The building part at distance 1 is nearer than the foe at 1.5 but is passed over. Skill 2 now
  // prefers the ally to the hero itself, even at 9 units, beyond its attack range.
  EXPECT_THAT(found(&ISkill::FindNearestSkillTarget), ElementsAre(&foe, &ally, &hero, &foe, &foe, &foe));
  // Within the attack range the ally is too far, so skill 2 falls back to the hero. Skill 5 has no
  // range and the sector of skill 6 is not supported, so both find nothing.
  EXPECT_THAT(found(&ISkill::FindAtkRangeTarget), ElementsAre(&foe, &hero, &hero, &foe, nullptr, nullptr));
}

TEST_F(Skills, TheSearchOfACrowdFindsWhatTheExactTestDoes) {
  Random::Seed(1);
  const auto within = [](float limit) {
    return Vector3{Random::Range(-limit, limit), Random::Range(-limit, limit), Random::Range(-limit, limit)};
  };
  Rows<SkillCfgMgr>({{.id = 1}});
  const Entity& hero = Hero({.skills = {1}});
  std::vector<Entity*> crowd;
  while (crowd.size() < 40) crowd.push_back(&Monster({.pos = within(8)}));

  size_t found = 0;
  for (int round = 0; round < 300; ++round) {
    hero.actor()->SetEulerAngles(within(180));
    crowd[round % crowd.size()]->actor()->SetEulerAngles(within(180));
    const RangeCfg row{.rangeType = round % 2,
                       .rangeSize1 = Random::Value() * 6,
                       .rangeSize2 = Random::Value() * 9,
                       .posOffset = within(3)};
    const Pooled<IRange> range = hero.actor()->CreateRange(row, static_cast<SquareAlignType>(round % 3));
    std::vector<Entity*> expected = crowd, visited;
    std::erase_if(expected, [&](const Entity* entity) { return !range->IsOverlaps(entity->rangeMgr()->range()); });
    // The callback returns true for every body, which lets the search run through to the end. The
    // order of the visits has to match that of creation as well.
    ForEachHittable(Skill(hero, 1), *range, [&](Entity& entity) { return visited.emplace_back(&entity) != nullptr; });
    ASSERT_EQ(visited, expected) << round;
    found += visited.size();
  }
  // Guards against rounds that agree merely because both lists are empty.
  EXPECT_GT(found, 300);
}

// The search files bodies by where they stood when their transforms last told of a move, so it must hear of every way
// that a body can move, leave or come back, and still keep the registry's order.
TEST_F(Skills, TheSearchFollowsBodiesThatMoveLeaveHideOrComeBack) {
  Random::Seed(2);
  const auto within = [](float limit) {
    return Vector3{Random::Range(-limit, limit), 0, Random::Range(-limit, limit)};
  };
  Rows<SkillCfgMgr>({{.id = 1}});
  Entity& hero = Hero({.skills = {1}});
  const ISkill& skill = Skill(hero, 1);
  SceneObject* holder = SceneObject::Create("Holder");
  std::vector<Weak<Entity>> crowd;
  // Picks a random place and refills it if its entity was removed, so the crowd stays at 60 and
  // new bodies of both camps keep arriving.
  const auto anyone = [&]() -> Entity* {
    Weak<Entity>& place = crowd[Random::Range(0, static_cast<int>(crowd.size()))];
    if (!place) place = Random::Range(0, 2) ? &Monster({.pos = within(30)}) : &Hero({.pos = within(30)});
    return place.get();
  };
  while (crowd.size() < 60) crowd.emplace_back(&Monster({.pos = within(30)}));

  size_t found = 0;
  for (int round = 0; round < 600; ++round) {
    Entity& body = *anyone();
    BattleActor& actor = *body.actor();
    // The upper bound is exclusive, so 7 goes to the default branch. The cases cover moves through
    // the actor, through the transform alone, while inactive, and through a parent, where the
    // child's own local position is not written.
    switch (Random::Range(0, 8)) {
      case 0:
        actor.SetPosition(within(30));
        break;
      case 1:
        actor.transform()->SetLocalPosition(within(30));
        break;
      case 2:
        actor.SetActive(false);
        actor.SetPosition(within(30));
        break;
      case 3:
        actor.SetActive(true);
        break;
      case 4:
        actor.SetParent(Random::Range(0, 2) ? holder->transform() : nullptr, true);
        holder->transform()->SetLocalPosition(within(10));
        break;
      case 5:
        body.dmgInfo().DoKillSelf();
        break;
      case 6:
        body.DoRevive();
        break;
      default:
        EntityMgr::Instance().RemoveEntity(&body);
    }
    hero.actor()->SetPosition(within(20));
    hero.actor()->SetEulerAngles({0, Random::Range(-180.0f, 180.0f), 0});
    // Every seventh round takes a size of up to 40, wide enough to cover much of the field.
    const RangeCfg row{.rangeType = round % 2,
                       .rangeSize1 = Random::Value() * (round % 7 == 0 ? 40 : 8),
                       .rangeSize2 = Random::Value() * 9,
                       .posOffset = within(3)};
    const Pooled<IRange> range = hero.actor()->CreateRange(row, static_cast<SquareAlignType>(round % 3));
    std::vector<Entity*> expected, visited;
    // The reference result walks the whole registry in its own order and applies the camp rule and
    // the exact overlap.
    for (const GameComponent<Entity>* component : AttackedTarget::all()) {
      const auto& target = static_cast<const AttackedTarget&>(*component);
      if (skill.IsCanAttack(*target.entity()) && range->IsOverlaps(target.range())) {
        expected.push_back(target.entity());
      }
    }
    ForEachHittable(skill, *range, [&](Entity& entity) { return visited.emplace_back(&entity) != nullptr; });
    ASSERT_EQ(visited, expected) << round;
    found += visited.size();
  }
  EXPECT_GT(found, 600);
}

// A body can stand where no number is, though every value that made its pose was a number: a large scale overflows
// its world position. The search must not trip over it, and finds what the exact test does.
TEST_F(Skills, TheSearchTakesBodiesAndRangesWhereNoNumberIs) {
  Rows<SkillCfgMgr>({{.id = 1}});
  Entity& hero = Hero({.skills = {1}});
  const ISkill& skill = Skill(hero, 1);
  SceneObject* holder = SceneObject::Create("Holder");
  holder->transform()->SetLocalScale({1e30f, 1e30f, 1e30f});
  holder->transform()->SetLocalEulerAngles({0, 45, 0});
  // 1e30 scaled by 1e30 is beyond a float and becomes infinite. The holder's turn of 45 degrees
  // then subtracts one infinity from another, which gives NaN in z. Keeping the local values on
  // reparenting lets the holder's scale act on the position.
  const auto lose = [&](Entity& entity) {
    entity.actor()->transform()->SetParent(holder->transform(), Keep::LocalValues);
    entity.actor()->transform()->SetLocalPosition({1e30f, 0, 1e30f});
  };
  for (Vector3 pos : {Vector3{1, 0, 0}, {-2, 0, 2}}) Monster({.pos = pos});
  Entity& lost = Monster({});
  lose(lost);
  ASSERT_TRUE(std::isnan(lost.actor()->transform()->position().z));

  const auto search = [&](const char* where) {
    for (const int type : {0, 1}) {
      const Pooled<IRange> range =
          hero.actor()->CreateRange({.rangeType = type, .rangeSize1 = 5, .rangeSize2 = 5}, SquareAlignType{});
      std::vector<Entity*> expected, visited;
      for (const GameComponent<Entity>* component : AttackedTarget::all()) {
        const auto& target = static_cast<const AttackedTarget&>(*component);
        if (skill.IsCanAttack(*target.entity()) && range->IsOverlaps(target.range()))
          expected.push_back(target.entity());
      }
      ForEachHittable(skill, *range, [&](Entity& entity) { return visited.emplace_back(&entity) != nullptr; });
      EXPECT_EQ(visited, expected) << where << ", range type " << type;
    }
  };
  search("at the origin");
  // Now the range itself starts from such a position, so the search is tried from both sides.
  lose(hero);
  search("where no number is");
}

class Selection : public Arena {
 protected:
  using enum SkillSelectType;

  Selection() {
    struct Candidate {
      float x;
      int hp, kind;
    };
    // Places 1 and 4 tie for the highest hp, and 2 and 3 for the lowest. 2 and 3 are also equally
    // far from the source, so the order of the list decides between them.
    for (const auto [x, hp, kind] : {Candidate{0, 50, 0}, {3, 100, 4}, {1, 20, 2}, {-1, 20, 0}, {2, 100, 4}}) {
      Entity& entity = *all.emplace_back(&Hero({.pos = {x, 0, 0}}));
      entity.dbase().SetHp(hp);
      entity.dbase().cfgSubType = kind;
      entity.dbase().cfgAttackType = kind / 2;
    }
  }

  /// By their places in `all`, whose first is the source.
  int One(SkillSelectType type, int val = 0) const {
    return Place(SkillHelper::SelectSkillTarget(*all[0], type, val, all));
  }
  std::vector<int> Many(SkillSelectType type, int maxNum, int val = 0) const {
    std::vector<Entity*> targets = all;
    // The list is cut and reordered in place, hence the copy of `all`.
    SkillHelper::SelectSkillTargets(*all[0], type, val, maxNum, targets);
    std::vector<int> places;
    for (const Entity* target : targets) places.push_back(Place(target));
    return places;
  }
  // An entity that is not in the list, or null, gives the size of the list.
  int Place(const Entity* entity) const { return static_cast<int>(std::ranges::find(all, entity) - all.begin()); }

  std::vector<Entity*> all;
};

TEST_F(Selection, OfOneTarget) {
  // The source is passed over as its own nearest target unless it is the sole candidate. An
  // unknown type falls back to the nearest.
  EXPECT_EQ(One(Nearest), 2);
  EXPECT_EQ(One(static_cast<SkillSelectType>(77)), 2);
  // Kind 4 fits places 1 and 4, and the nearer one, at x = 2, wins. 6 shares bits with 4 and 2 but
  // equals neither, so the nearest is taken. For kind 0 the source itself may be chosen.
  EXPECT_EQ(One(SubType, 4), 4);
  EXPECT_EQ(One(SubType, 6), 2) << "the whole word must be equal";
  EXPECT_EQ(One(SubType, 0), 0);
  EXPECT_EQ(One(AttackType, 2), 4);
  EXPECT_EQ(One(MaxHp), 4);
  EXPECT_EQ(One(MinHp), 2);
  EXPECT_EQ(One(Building), 0);
  EXPECT_EQ(SkillHelper::SelectSkillTarget(*all[0], Nearest, 0, {all[0]}), all[0]);
  EXPECT_EQ(SkillHelper::SelectSkillTarget(*all[0], MaxHp, 0, {}), nullptr);
}

TEST_F(Selection, OfSeveral) {
  EXPECT_THAT(Many(Nearest, 4), ElementsAre(0, 2, 3, 4));
  // A limit of 0, or one that the list does not exceed, leaves the order untouched.
  EXPECT_THAT(Many(Nearest, 0), ElementsAre(0, 1, 2, 3, 4));
  EXPECT_THAT(Many(Nearest, 5), ElementsAre(0, 1, 2, 3, 4));
  // Places 4 and 1 match; 3 and 0 then fill the list up to the limit of 4.
  EXPECT_THAT(Many(SubType, 4, 4), ElementsAre(4, 1, 3, 0));
  EXPECT_THAT(Many(AttackType, 2, 1), ElementsAre(2, 0));
  // Here the tie at 100 hp keeps the order of the list, whereas choosing a single target prefers
  // the nearer one.
  EXPECT_THAT(Many(MaxHp, 3), ElementsAre(1, 4, 0));
  EXPECT_THAT(Many(MinHp, 3), ElementsAre(2, 3, 0));
}

TEST_F(Selection, APositionThatIsNotANumberLeavesTheEntityWhereItWas) {
  all[1]->actor()->SetPosition({NAN, 0, 0});
  TakeErrors({"is not a valid position"});
  EXPECT_EQ(all[1]->actor()->position().x, 3);
  EXPECT_EQ(One(Nearest), 2);
}

TEST_F(Selection, PrefersABuildingHoweverFar) {
  Rows<BuildingsCfgMgr>({{.id = 1, .modleID = BattleStage::kWolf}});
  // The building becomes place 5, after the five candidates.
  all.push_back(&Spawn(EntityType::Building, CampType::Monster, {.pos = {50, 0, 0}}));
  EXPECT_EQ(One(SkillSelectType::Building), 5);
  EXPECT_THAT(Many(SkillSelectType::Building, 2), ElementsAre(5, 2));
}

TEST(SObj, APointChangesAtEveryWriteAndADirectionOnlyWithItsValue) {
  SObj pose;
  // Writing the 0 that is already there marks the point as changed, whereas a direction that
  // differs by 1e-6 counts as the same. Reading through GetChangedPoint() or GetChangedDir()
  // clears the mark.
  pose.posInfo.SetX(0);
  pose.dirInfo.SetDir({1e-6f, 0, 0});
  EXPECT_TRUE(pose.posInfo.isChanged() && !pose.dirInfo.isChanged());
  pose.dirInfo.SetY(90);
  EXPECT_TRUE(pose.dirInfo.isChanged());
  EXPECT_EQ(pose.dirInfo.GetChangedDir().y, 90);
  EXPECT_EQ(pose.posInfo.GetChangedPoint(), Vector3::kZero);
  EXPECT_FALSE(pose.posInfo.isChanged() || pose.dirInfo.isChanged());
}

}  // namespace
}  // namespace vostrel
