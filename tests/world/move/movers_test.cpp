/*
 * Tests the two ways in which an entity changes place: walking by its mover and being slid or
 * thrown by its skill mover. The fixture exposes one hero's movers and a Note callback that
 * records which owner's walk ended and whether it succeeded. Walks belong to a system id, which
 * decides who may stop one, while slides and throws lock the entity until they finish. Tests with
 * a walk grid cover path searches, which are answered in a later frame, and slides that stop at
 * walls. Several callbacks start a new walk or remove the hero, so control can re-enter the mover
 * from within its own call.
 */
#include <gmock/gmock.h>

#include "engine/navigation/walk_grid.h"
#include "support/action_xml.h"
#include "support/frames.h"
#include "support/printers.h"
#include "support/test_world.h"
#include "support/walk_grids.h"
#include "world/move/entity_mover.h"
#include "world/move/entity_skill_mover.h"
#include "world/move/pathfinding_mgr.h"
#include "world/scene_mgr.h"

namespace vostrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

// Two owners of walks; the mover treats them as rivals.
constexpr int kChase = MoveSysIds::SkillTarget;
constexpr int kSidestep = MoveSysIds::AdjustPos;

class Movers : public testing::Test {
 protected:
  // Supplies the set that a walk plays: it loops "move" and turns to "idle" when the walk cancels
  // it.
  Movers() {
    world.AddActionSets(ActionSetXml(
        "Move", ActionXml("ActionAnimation",
                          {{"name", "string", "move"}, {"is_loop", "bool", "true"}, {"transition", "string", "idle"}},
                          "stop_when_cancel='true'")));
    world.ShowAll();
  }

  EntityMover::OnComplete Note() {
    return [this](int sysId, bool isSuccess) { ends.emplace_back(sysId, isSuccess); };
  }
  Vector3 position() const { return actor.position(); }

  // The order matters, since the references below are taken from the hero, which needs the world.
  // They refer to this one hero and its parts, so they must not be used as its own once it is
  // unloaded.
  TestWorld world;
  Entity& hero = world.AddHero();
  BattleActor& actor = *hero.actor();
  EntityMover& mover = *hero.mover();
  EntitySkillMover& skillMover = *hero.skillMover();
  std::vector<std::pair<int, bool>> ends;
};

using Walk = Movers;

TEST_F(Walk, GoesStraightAtItsSpeedAndHeightWhileTheMoveSetPlays) {
  hero.dbase().speed = 2;
  actor.SetPosition({0, 1, 0});
  // The destination's height 9 is ignored and the walk stays at height 1. At speed 2 it is at x =
  // 2 after one second and arrives after two.
  ASSERT_TRUE(mover.MoveTo(kChase, {4, 9, 0}, Note()));
  RunSeconds(1);
  EXPECT_EQ(position(), (Vector3{2, 1, 0}));
  EXPECT_EQ(actor.forward(), Vector3::kRight);
  EXPECT_TRUE(hero.IsMoving() && mover.IsMoving(kChase) && !mover.IsMoving(kSidestep));
  EXPECT_TRUE(actor.IsPlayingAnim("move"));
  EXPECT_THAT(ends, IsEmpty());

  RunSeconds(1.1f);
  EXPECT_TRUE(Identical(position(), {4, 1, 0}));
  EXPECT_THAT(ends, ElementsAre(Pair(kChase, true)));
  EXPECT_TRUE(actor.IsPlayingAnim("idle"));
  // With nothing left to stop, StopMove answers false.
  EXPECT_FALSE(mover.StopMove());
}

// The callback fires before MoveTo returns, so a caller must be ready for it during the call.
TEST_F(Walk, ANearbyDestinationIsReachedInsideTheCall) {
  EXPECT_TRUE(mover.MoveTo(kChase, {0.05f, 3, 0.05f}, Note()));
  EXPECT_EQ(position(), (Vector3{0.05f, 0, 0.05f}));
  EXPECT_THAT(ends, ElementsAre(Pair(kChase, true)));
  EXPECT_FALSE(mover.IsMoving());
}

TEST_F(Walk, ItsOwnerKeepsOrDropsTheCallbackAndAnotherOwnerFailsIt) {
  mover.MoveTo(kChase, {0, 0, 0.5f}, Note());
  // Same owner and same place, as height does not count: the walk goes on and the first callback
  // survives although none is given here.
  mover.MoveTo(kChase, {0, 7, 0.5f});
  RunSeconds(1);
  EXPECT_THAT(std::exchange(ends, {}), ElementsAre(Pair(kChase, true)));

  mover.MoveTo(kChase, {0, 0, 1}, Note());
  // A different destination replaces the walk, and its callback is dropped without an answer.
  mover.MoveTo(kChase, {0, 0, 1.1f});
  RunSeconds(1);
  EXPECT_THAT(ends, IsEmpty());

  mover.MoveTo(kChase, {0, 0, 5}, Note());
  // Another owner takes the walk over, and the previous one is told at once that it failed.
  // Stopping one's own walk, two lines on, tells nobody.
  EXPECT_TRUE(mover.MoveTo(kSidestep, {5, 0, 0}, Note()));
  EXPECT_FALSE(mover.StopMove(kChase));
  EXPECT_TRUE(mover.StopMove(kSidestep));
  RunSeconds(1);
  EXPECT_THAT(ends, ElementsAre(Pair(kChase, false)));
  EXPECT_EQ(position(), (Vector3{0, 0, 1.1f}));
}

TEST_F(Walk, ACallbackMayMoveAgainOrRemoveTheEntity) {
  mover.MoveTo(kChase, {0, 0, 5}, [&](int, bool) {
    mover.MoveTo(kChase, {0.5f, 0, 0}, [&](int, bool) { mover.MoveTo(kChase, {9, 0, 0}); });
  });
  // Taking over calls the chase's callback, which starts a new chase. That newer walk wins, so
  // this call is refused.
  EXPECT_FALSE(mover.MoveTo(kSidestep, {-5, 0, 0}));
  RunSeconds(1);
  // The second chase ends at 0.5 and its callback sets off for 9, so passing 0.8 shows that the
  // walk went on from inside the callback.
  EXPECT_GT(position().x, 0.8f);
  EXPECT_TRUE(actor.IsPlayingAnim("move"));

  const Weak<Entity> handle = &hero;
  Entity* heir = nullptr;
  mover.MoveTo(kChase, {8, 0, 0}, [&](int, bool) {
    EntityHelper::UnLoad(&hero);
    heir = &world.AddHero();
  });
  // Here the callback removes the hero during the call, so MoveTo must stop there and must not
  // move the heir instead.
  EXPECT_FALSE(mover.MoveTo(kSidestep, {-5, 0, 0}));
  EXPECT_FALSE(handle);
  EXPECT_FALSE(heir->IsMoving());
  heir->mover()->MoveTo(kChase, {0.2f, 0, 0}, [&](int, bool) { EntityHelper::UnLoad(heir); });
  RunSeconds(1);
  EXPECT_THAT(EntityMgr::Instance().entityList(), IsEmpty());
}

TEST_F(Walk, ALockHoldsItAndADeathEndsItUnannounced) {
  mover.MoveTo(kChase, {0, 0, 5}, Note());
  hero.SetLockMove(EntityStateFlag::Buff);
  // A refused request leaves the chase in place: its callback is not failed, and it goes on once
  // the lock is lifted.
  EXPECT_FALSE(mover.MoveTo(kSidestep, {1, 0, 0}));
  RunSeconds(1);
  EXPECT_EQ(position(), Vector3::kZero);
  hero.SetUnlockMove(EntityStateFlag::Buff);
  RunSeconds(1);
  EXPECT_NEAR(position().z, 1, 1e-4);

  // A death drops the walk without calling back, and reviving does not take it up again.
  hero.dmgInfo().DoKillSelf();
  hero.DoRevive();
  RunSeconds(5);
  EXPECT_NEAR(position().z, 1, 1e-4);
  EXPECT_THAT(ends, IsEmpty());
  EXPECT_FALSE(actor.IsPlayingAnim("move"));
}

class GridWalk : public Movers {
 protected:
  GridWalk() {
    PathfindingMgr::Init(std::make_unique<AstartPathfinding>());
    // Cells are centred on whole numbers. Column 2 is open in the first string alone, so the way
    // from 0 to 4 leads through there; column 5 is closed throughout, so 6 cannot be reached.
    AddWalkGrid({-0.5f, 0, -0.5f}, 1,
                {".....#.",  //
                 "..#..#.",  //
                 "..#..#."});
  }
};

TEST_F(GridWalk, GoesRoundTheWallAndEndsExactlyWhereAsked) {
  mover.MoveTo(kChase, {4.2f, 0, 0.1f}, Note());
  // The entity counts as moving while the search is still waiting for its answer.
  EXPECT_TRUE(mover.isFindingPath() && mover.IsMoving());
  ASSERT_TRUE(RunFramesUntil([&] {
    EXPECT_TRUE(WalkGrid::active()->IsWalkableAt(position())) << ToString(position());
    return !ends.empty();
  }));
  EXPECT_THAT(ends, ElementsAre(Pair(kChase, true)));
  // The end is the requested point itself and not the centre of its cell, which would be (4, 0,
  // 0).
  EXPECT_EQ(position(), (Vector3{4.2f, 0, 0.1f}));
}

TEST_F(GridWalk, FailsWithoutAWayAndAnswersWithinOneCellAtOnce) {
  mover.MoveTo(kChase, {6, 0, 0}, Note());
  RunFrames(2);
  EXPECT_THAT(std::exchange(ends, {}), ElementsAre(Pair(kChase, false)));

  // A point off the grid fails inside the call, before any frame has run. The walk that the
  // callback starts stays within one cell and so needs no search.
  mover.MoveTo(kChase, {-3, 0, 0}, [&](int, bool isSuccess) {
    EXPECT_FALSE(isSuccess);
    mover.MoveTo(kSidestep, {0.4f, 0, 0}, Note());
  });
  EXPECT_TRUE(mover.IsMoving(kSidestep) && !mover.isFindingPath());
  RunSeconds(1);
  EXPECT_THAT(ends, ElementsAre(Pair(kSidestep, true)));
  EXPECT_EQ(position(), (Vector3{0.4f, 0, 0}));
}

TEST_F(GridWalk, ASearchThatWasCalledOffIsNeverAnswered) {
  mover.MoveTo(kChase, {4, 0, 0}, Note());
  // The new destination calls off the search for the first one, whose late answer must not
  // redirect the walk or call back.
  mover.MoveTo(kChase, {0, 0, 2}, Note());
  RunSeconds(3);
  EXPECT_EQ(position(), (Vector3{0, 0, 2}));

  PathfindingMgr::CalculatePath({}, {4, 0, 0}, [](const PathfindingResult&) { ADD_FAILURE(); });
  mover.MoveTo(kChase, {4, 0, 0}, Note());
  // Drops both waiting searches, the plain request and the walk's, and neither callback is called.
  PathfindingMgr::CancelAllPathfinding();
  EntityMgr::Instance().Clear();
  RunFrames(2);
  EXPECT_THAT(ends, ElementsAre(Pair(kChase, true)));
}

TEST(GridFinder, GivesTheSceneItsBordersAndGround) {
  const std::map<std::string, std::string> files{
      {"Arena.bundle/Arena.json", R"({"type": "Scene", "objects": [{"position": [-2, 3, 0],
      "components": [{"type": "WalkGrid", "cellSize": 2, "rows": ["...", "..."]}]}]})"}};
  TestWorld world(files);
  PathfindingMgr::Init(std::make_unique<AstartPathfinding>());
  world.SwitchScene(TestWorld::kArena);
  // The borders are the centres of the corner cells: from x = -2 with cells of 2, three columns
  // have their centres at -1, 1 and 3. The ground height is the grid's 3.
  EXPECT_EQ(SceneMgr::curSceneInfo().minPos, (Vector3{-1, 3, 1}));
  EXPECT_EQ(SceneMgr::curSceneInfo().maxPos, (Vector3{3, 3, 3}));
  EXPECT_EQ(SceneMgr::sceneHeight(), 3);
  world.SwitchScene(TestWorld::kHall);
  EXPECT_FALSE(WalkGrid::active());
}

using Slide = Movers;

TEST_F(Slide, WithoutAGridGoesItsFullDistanceFastAtFirstAndHoldsTheEntity) {
  mover.MoveTo(kChase, {0, 0, 9});
  skillMover.MoveTo(MoveSysIds::Repel, true, Vector3{1, 5, 0}, 1.7f, 1);
  EXPECT_FALSE(mover.IsMoving());
  RunSeconds(0.5f);
  // A slide slows down as it goes: the part covered after time t is 1 - 2^(-10t), which at half
  // time is 1 - 1/32 = 31/32.
  EXPECT_NEAR(position().x, 1.7 * 31 / 32, 0.02);
  EXPECT_TRUE(hero.IsMoving() && hero.IsLockMove() && !hero.IsSkillsEnabled());
  RunSeconds(0.6f);
  EXPECT_TRUE(Identical(position(), {1.7f, 0, 0}));
  EXPECT_FALSE(hero.IsMoving() || hero.IsLockMove() || skillMover.StopMove());
}

TEST_F(Slide, OnAGridGoesWholeCellsUpToTheWall) {
  struct Case {
    float cellSize;
    std::string row;
    float start, slid;
  };
  // The distance 2 becomes whole cells, rounded up: with cells of 0.75 it takes 3, so 2.25. A wall
  // or the grid's edge cuts it to the free cells ahead, and with a wall in the next cell no slide
  // begins.
  for (const auto& [cellSize, row, start, slid] : std::vector<Case>{{0.5f, "........", 0.1f, 2},
                                                                    {0.75f, "........", 0.1f, 2.25f},
                                                                    {0.5f, "..#.....", 0.4f, 0.5f},
                                                                    {0.5f, "...", 0.1f, 1},
                                                                    {0.5f, ".#......", 0.1f, 0}}) {
    SceneObject* grid = AddWalkGrid({-start, 0, -0.1f}, cellSize, {row});
    actor.SetPosition({});
    skillMover.MoveTo(MoveSysIds::Repel, true, Vector3::kRight, 2, 0.1f);
    EXPECT_EQ(hero.IsSkillMove(), slid > 0);
    RunSeconds(0.2f);
    EXPECT_FLOAT_EQ(position().x, slid) << row;
    // The grid has to go before the next case sets up its own.
    DestroyNow(grid);
  }
}

TEST_F(Slide, APushGivesWayToADashWhichOnlyDeathEnds) {
  skillMover.MoveTo(MoveSysIds::Repel, true, Vector3::kRight, 5, 1);
  // The dash replaces the running push, and the push after it is ignored.
  skillMover.MoveTo(MoveSysIds::SkillMove, false, EntityMoveDir::Back, 2, 1);
  skillMover.MoveTo(MoveSysIds::Repel, true, Vector3::kRight, 5, 1);
  RunFrames(3);
  const Vector3 atDeath = position();
  EXPECT_EQ(atDeath.x, 0);
  // Three frames are 0.1 seconds, where 1 - 2^(-1) is half of the distance 2.
  EXPECT_NEAR(atDeath.z, -1, 0.01);
  hero.dmgInfo().DoKillSelf();
  hero.DoRevive();
  RunSeconds(1);
  EXPECT_EQ(position(), atDeath);
  EXPECT_FALSE(hero.IsLockMove());
}

using Throw = Movers;

TEST_F(Throw, RisesStaysAndLandsAndAPushKeepsItsHeight) {
  SceneMgr::curSceneInfo().height = 1;
  actor.SetPosition({0, 1, 0});
  // Rises 2 in 0.2 seconds, stays for 0.3 and comes down in 0.4, so it lasts 0.9 in all.
  skillMover.FlyTo(2, 0.2f, 0.3f, 0.4f);
  RunSeconds(0.35f);
  skillMover.MoveTo(MoveSysIds::Repel, true, Vector3::kRight, 1, 0);
  RunFrames(2);
  EXPECT_EQ(position(), (Vector3{1, 3, 0}));
  RunSeconds(0.4f);
  // About 0.82 seconds have passed, so it is still coming down. The end of the push has not
  // released the locks that the flight holds.
  EXPECT_TRUE(hero.IsSkillFly() && hero.IsLockMove() && !hero.IsSkillsEnabled());
  RunSeconds(0.2f);
  EXPECT_EQ(position(), (Vector3{1, 1, 0}));
  EXPECT_FALSE(hero.IsSkillFly() || hero.IsLockMove());
}

TEST_F(Throw, InTheAirGoesHigherAndNeverReachesTheNextOwner) {
  skillMover.FlyTo(2, 1, 0.1f, 1);
  RunSeconds(0.5f);
  skillMover.FlyTo(1, 1, 0.1f, 1);
  RunSeconds(0.5f);
  // The two heights add up to 2 + 1 = 3, reached one second after the first throw began.
  EXPECT_EQ(position().y, 3);

  skillMover.MoveTo(MoveSysIds::SkillMove, false, Vector3::kRight, 5, 9);
  EntityHelper::UnLoad(&hero);
  Entity& heir = world.AddHero();
  // The heir gets the very same skill mover, with a dash and a flight unfinished at the time of
  // removal; neither may carry on with the new owner.
  ASSERT_EQ(heir.skillMover(), &skillMover);
  RunSeconds(1);
  EXPECT_EQ(heir.actor()->position(), Vector3::kZero);
  EXPECT_FALSE(skillMover.isMoving());
}

}  // namespace
}  // namespace vostrel
