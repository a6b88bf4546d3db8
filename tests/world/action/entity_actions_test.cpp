/*
 * Plays single actions on a monster in a test world and checks where it ends up, or which trap or
 * command results. The monster stands at the origin with a yaw of 90, so its forward is +x and its
 * right is -z, and expected positions follow from that. Play does the whole cycle: it fills the
 * agent, defines a set, casts it and runs half a second.
 */
#include <gmock/gmock.h>

#include "config/tables/projectile_tables.h"
#include "support/action_xml.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/printers.h"
#include "support/table_rows.h"
#include "support/test_world.h"
#include "world/action/ast_cast_agent.h"
#include "world/battle/skill.h"

namespace vostrel {
namespace {

class EntityActions : public testing::Test {
 protected:
  /// Casts a set of one action, and runs until it and the move that it asks for are over.
  void Play(const std::string& type, const std::vector<XmlProperty>& properties,
            const Delegate<void(AstCastAgent&)>& fill = nullptr) {
    AstCastAgent& agent = AstCastAgent::Get(actor);
    // Also called when no fill was given, which relies on an empty Delegate doing nothing.
    fill(agent);
    const int cookie = agent.cookie;
    // The cookie serves as the set's name, so repeated calls do not collide in the library, where
    // the first of a name wins.
    world.AddActionSets(ActionSetXml(std::to_string(cookie), ActionXml(type, properties)));
    ASSERT_TRUE(agent.DoCast(std::to_string(cookie)));
    RunSeconds(0.5f);
    EXPECT_FALSE(actor.IsAstPlaying(cookie));
  }

  TestWorld world;
  Entity& monster = world.Add({.eType = EntityType::Monster, .camp = CampType::Monster, .yaw = 90});
  BattleActor& actor = *monster.actor();
};

TEST_F(EntityActions, ASkillMoveDashesForwardOrBack) {
  Play("ActionSkillMove", {{"move_dis", "float", "3"}, {"time", "float", "0.2"}});
  EXPECT_EQ(actor.position(), (Vector3{3, 0, 0}));
  // Type 1 goes backwards, from 3 to 2.
  Play("ActionSkillMove", {{"move_type", "int", "1"}, {"move_dis", "float", "1"}});
  EXPECT_EQ(actor.position(), (Vector3{2, 0, 0}));
}

TEST_F(EntityActions, TheDeadAreMovedAwayFromTheAttackerByTheirDeathSetAlone) {
  const std::vector<XmlProperty> push{{"move_dis", "float", "5"}, {"time", "float", "0.2"}};
  world.AddActionSets(ActionSetXml("Fall", ActionXml("ActionHitedMove", push)));
  monster.dmgInfo().dieAst = "Fall";
  // Away from the attacker is (3, 4) / 5 on the ground, and 5 units along it give {3, 0, 4}. The
  // height of 8 does not count.
  monster.dmgInfo().attackerPos = {-3, 8, -4};
  monster.OnDead(monster.dmgInfo());
  RunSeconds(0.5f);
  EXPECT_EQ(actor.position(), (Vector3{3, 0, 4}));
  // The cast is accepted, but the move it asks for leaves the dead where they are.
  Play("ActionHitedMove", push);
  EXPECT_EQ(actor.position(), (Vector3{3, 0, 4}));
}

TEST_F(EntityActions, ATargetMoveEndsBesideTheTarget) {
  struct Case {
    bool hasTarget;
    std::string offset, moveType, relativePos;
    Vector3 end;
  };
  // Type 1 measures along the line from caster to target, stopping 1 short at 3 or 1 beyond at 5.
  // Type 0 uses the target's own forward, so the end is beside z = 4 at x = 1 or -1. An offset as
  // large as the distance of 4, or no target, means no move.
  for (const Case& c : std::vector<Case>{{true, "1", "1", "1", {0, 0, 3}},
                                         {true, "1", "1", "0", {0, 0, 5}},
                                         {true, "1", "0", "0", {1, 0, 4}},
                                         {true, "1", "0", "1", {-1, 0, 4}},
                                         {true, "4", "1", "0", {}},
                                         {false, "1", "1", "0", {}}}) {
    actor.SetPosition({});
    Play("ActionTargetMove",
         {{"offset", "float", c.offset}, {"moveType", "int", c.moveType}, {"relativePos", "int", c.relativePos}},
         [&](AstCastAgent& agent) {
           agent.Set(CastValue::kIsHasTarget, c.hasTarget);
           agent.Set(CastValue::kTargetPos, Vector3{0, 0, 4});
           agent.Set(CastValue::kTargetForward, Vector3::kRight);
         });
    EXPECT_EQ(actor.position(), c.end) << c.offset << c.moveType << c.relativePos;
  }
}

TEST_F(EntityActions, ATrapOfTheCastersCampIsLaidOffWhereTheCastBegan) {
  SetRows<TrapCfgMgr>(world.package, {{.id = 4, .heroId = 2, .liveNum = 1}});
  // The agent noted the place when it was fetched, so moving the caster in the fill must not move
  // the trap. The offset's first part runs along forward (+x) and its third along right (-z),
  // which turns 2,1,3 into {2, 1, -3}.
  Play("ActionTrap", {{"trap_id", "int", "4"}, {"pos_offset", "vector3", "2,1,3"}}, [&](AstCastAgent&) {
    actor.SetPosition({50, 0, 0});
  });
  const Entity& trap = *EntityMgr::Instance().entityList().back();
  EXPECT_TRUE(trap.IsTrap());
  EXPECT_EQ(trap.dbase().campType, CampType::Monster);
  EXPECT_EQ(trap.actor()->position(), (Vector3{2, 1, -3}));
}

TEST_F(EntityActions, AFollowUpThatNeedsAHitIsIssuedOnlyAfterOne) {
  LogCapture log;
  Play("ActionCastSkill", {{"skillId", "int", "5"}});
  // With no handler registered, this complaint is the proof that the command was issued.
  EXPECT_EQ(log.Count("Cmd is not registered!"), 1);

  std::vector<std::pair<int, int>> casts;
  CmdHandler<>::AddHandler<OnCastSkillCmd>([&](OnCastSkillCmd& cmd) { casts.emplace_back(cmd.rid, cmd.skillId); });
  Play("ActionCastSkill", {{"skillId", "int", "6"}, {"isNeedHit", "bool", "true"}});
  Play("ActionCastSkill", {{"skillId", "int", "7"}, {"isNeedHit", "bool", "true"}},
       [](AstCastAgent& agent) { agent.Set(CastValue::kIsHitAnyOne, true); });
  // Skill 6 is absent because nothing was marked as hit during its cast.
  EXPECT_THAT(casts, testing::ElementsAre(std::pair(monster.rid(), 7)));
}

}  // namespace
}  // namespace vostrel
