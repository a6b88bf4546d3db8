/*
 * Tests what happens to living entities: damage, locks, death, revival, timed death, traps, the
 * camera, and turning. Most cases go through Hit, which fills an entity's dmgInfo and calls
 * DoDamage; reaching 0 hit points starts a death sequence that spans many frames. The fixture
 * collects each reported death in a list and measures in frames how long a body stays. Since a
 * listener may revive, remove or replace an entity in the middle of that sequence, several tests
 * run well past its end to catch late steps that strike the wrong entity.
 */
#include <limits>
#include <vector>

#include <gmock/gmock.h>

#include "app/services/camera_mgr.h"
#include "app/services/user_mgr.h"
#include "config/tables/hero_tables.h"
#include "config/tables/projectile_tables.h"
#include "events/event_mgr.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/printers.h"
#include "support/table_rows.h"
#include "support/test_world.h"
#include "world/action/action.h"
#include "world/action/action_set.h"
#include "world/action/ast_cast_agent.h"
#include "world/actor/fx_mgr.h"
#include "world/entity/attacked_target.h"
#include "world/entity/attrib_defs.h"
#include "world/entity/entity_misc_mgr.h"

namespace vostrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Lasts "time" seconds, and tells the test of its start and end.
class ActionLinger final : public ActionBase<ActionLinger> {
 public:
  // The hooks are static because actions are created by name from the action set's XML, so a test
  // has no instance to attach them to.
  static inline Delegate<void(const ActionSet&)> onStart;
  static inline Action onEnd;

  void Start() override {
    ActionBase::Start();
    // Without a "time" property the action ends on its first update.
    _left = _data->Get("time", 0.0f);
    onStart(*_ast);
  }
  void Update(float deltaTime) override {
    if ((_left -= deltaTime) <= 0) Finish();
  }
  void End(bool isCancel) override {
    ActionBase::End(isCancel);
    // The hook is emptied before it is called, so it runs once even if it causes another action to
    // end. An empty hook does nothing when called.
    std::exchange(onEnd, nullptr)();
  }

 private:
  float _left = 0;
};
// Makes the name ActionLinger known before any test runs, so that the XML in the fixture can refer
// to it.
const ActionRegistration<ActionLinger> kRegistration;

// Leaves amount and kind behind in the target's dmgInfo, where later calls overwrite them.
void Hit(Entity& target, int amount, int kind = DmgInfo::kDamage) {
  target.dmgInfo().dmg = amount;
  target.dmgInfo().dmgCfgType = kind;
  target.dmgInfo().DoDamage();
}

// Deals exactly the hit points that are left, so it brings any damageable entity to 0.
void Kill(Entity& target) { Hit(target, target.dbase().hp()); }

// Lists the registered targets in their own order; a dead or removed entity must be missing here.
std::vector<int> HittableRids() {
  std::vector<int> rids;
  for (const auto* target : AttackedTarget::all()) rids.push_back(target->entity()->rid());
  return rids;
}

class Entities : public testing::Test {
 protected:
  Entities() {
    // "Die" is shorter than the second for which a body stays anyway, and "SlowDie" is longer, so
    // the two bring out both sides of that rule.
    for (const auto& [name, seconds] : {std::pair{"Die", 0.2}, {"SlowDie", 2.0}}) {
      world.AddActionSets(Format(R"(<action_set name="{0}" type="AST_ACT"><action type="ActionLinger">
          <property name="time" ctype="float" value="{1}"/></action></action_set>)",
                                 name, seconds));
    }
    // Listeners for one event add up: a test that registers its own for CS_OnDead still gets this
    // list filled.
    EventMgr::Register(EventId::CS_OnDead, [this](int rid, int, int, int) { deaths.push_back(rid); });
    log.Clear();
  }

  /// How long the entity stays in the world from now.
  static float SecondsUntilGone(Weak<Entity> entity) {
    int frames = 0;
    // Gives up after 300 frames. At 30 frames a second that is 10 seconds, so a result of exactly
    // 10 means that the entity never left.
    for (; entity && frames < 300; ++frames) RunFrames();
    return static_cast<float>(frames) / Time::kFixedClockRate;
  }

  LogCapture log;
  TestWorld world;
  std::vector<int> deaths;
};

TEST_F(Entities, HitPointsStayWithinBoundsAndZeroIsADeath) {
  constexpr int kMost = std::numeric_limits<int>::max();
  constexpr int kLeast = std::numeric_limits<int>::min();
  struct Case {
    int kind, amount, hp;
  };
  // Every case starts from 50 of 100 hit points. Kind 1 subtracts and kind 2 adds, and a negative
  // amount does the opposite: -20 as damage gives 70. The extreme amounts must stop at 0 or 100
  // and not wrap around; the least int has no positive counterpart, so simply negating it would
  // overflow.
  for (const auto [kind, amount, hp] :
       {Case{1, 49, 1}, Case{1, 50, 0}, Case{1, kMost, 0}, Case{1, -20, 70}, Case{1, kLeast, 100}, Case{2, 20, 70},
        Case{2, kMost, 100}, Case{2, -20, 30}, Case{2, kLeast, 0}}) {
    Entity& hero = world.AddHero();
    Hit(hero, 50);
    Hit(hero, amount, kind);
    EXPECT_EQ(hero.dbase().hp(), hp) << kind << " " << amount;
    EXPECT_FLOAT_EQ(hero.dbase().hpPercent(), static_cast<float>(hp) / 100);
    EXPECT_EQ(hero.IsDead(), hp == 0) << kind << " " << amount;
  }
  // Kind 3 is neither damage nor cure and leaves a single log line.
  Hit(world.AddHero(), 5, 3);
  EXPECT_EQ(log.Count("不支持的伤害类型"), 1);
}

TEST_F(Entities, TheDeadAreLockedUnhittableAndDieOnce) {
  Entity& first = world.AddHero();
  Entity& second = world.AddMonster();
  std::vector<int> told;
  EventMgr::Register(EventId::CS_OnDead, [&](int rid, int kind, int cfgId, int level) {
    told = {rid, kind, cfgId, level};
  });

  // After the kill neither damage, cure nor a second kill may change anything: one death is
  // reported and the hit points stay at 0.
  Kill(first);
  Hit(first, 5);
  Hit(first, 5, DmgInfo::kCure);
  first.dmgInfo().DoKillSelf();

  EXPECT_THAT(deaths, ElementsAre(first.rid()));
  EXPECT_THAT(told, ElementsAre(first.rid(), 2, TestWorld::kHero, 1));
  EXPECT_EQ(first.dbase().hp(), 0);
  EXPECT_TRUE(first.IsLockMove() && !first.IsSkillsEnabled() && first.actor()->isDead());
  EXPECT_THAT(HittableRids(), ElementsAre(second.rid()));
}

// A lock is held per cause and ends when the last cause lets go. After the skill move ends, the
// flight still blocks skills; after the flight ends, the buff still blocks movement.
TEST_F(Entities, EachCauseReleasesOnlyItsOwnHoldOnALock) {
  Entity& hero = world.AddHero();
  hero.SetLockMove(EntityStateFlag::Buff);
  hero.SetSkillMove();
  hero.SetSkillFly();
  EXPECT_TRUE(hero.IsMoving());
  hero.SetNotSkillMove();
  EXPECT_FALSE(hero.IsSkillsEnabled());
  hero.SetNotSkillFly();
  EXPECT_TRUE(hero.IsSkillsEnabled() && hero.IsLockMove() && !hero.IsMoving());
  hero.SetUnlockMove(EntityStateFlag::Buff);

  // Preparation is held per number as well. Releasing 0 leaves the hold of 31 in force, and both
  // ends of the range are tried.
  hero.SetSkillPrepareTime(0);
  hero.SetSkillPrepareTime(31);
  hero.SetUnSkillPrepareTime(0);
  EXPECT_TRUE(hero.IsSetFlag(EntityFlag::IsSkillPrepareTime) && hero.IsLockMove() && !hero.IsSkillsEnabled());
  hero.SetUnSkillPrepareTime(31);
  EXPECT_FALSE(hero.IsSetFlag(EntityFlag::IsSkillPrepareTime) || hero.IsLockMove());

  // Locking normal skills is a narrower hold that leaves IsSkillsEnabled true.
  hero.SetLockNormalSkill(EntityStateFlag::Buff);
  EXPECT_TRUE(hero.IsSkillsEnabled());
  hero.SetAsBuildingPart();
  // A building part takes no damage, so this 5 is lost and the later 1 gives 99.
  Hit(hero, 5);
  hero.SetNotAsBuildingPart();
  Hit(hero, 1);
  EXPECT_EQ(hero.dbase().hp(), 99);
}

TEST_F(Entities, ABodyStaysASecondOrForItsDeathSetAndThenHalfASecond) {
  struct Case {
    const char* dieAst;
    float seconds;
  };
  // The stay is the longer of one second and the death set, plus half a second: 1 + 0.5 = 1.5 with
  // no set named, about 2 + 0.5 for SlowDie. A set that does not exist removes the body almost at
  // once and logs one line.
  for (const auto [dieAst, seconds] : {Case{"", 1.5f}, Case{"SlowDie", 2.6f}, Case{"Unknown", 0}}) {
    Entity& hero = world.AddHero();
    hero.dmgInfo().dieAst = dieAst;
    Kill(hero);
    EXPECT_NEAR(SecondsUntilGone(&hero), seconds, 0.15f) << dieAst;
  }
  EXPECT_EQ(log.Count("ActionSet is not exist with name = Unknown"), 1);
  EXPECT_THAT(EntityMgr::Instance().entityList(), IsEmpty());
}

TEST_F(Entities, TheDeathSetKnowsTheAttackerAndTheDeathEffectPlays) {
  SetRows<HeroCfgMgr>(world.package, {{.id = 1, .baseModleID = 1, .deadEffect = TestWorld::kAura, .actionID = 1}});
  Entity& hero = world.AddHero({1, 2, 3});
  // The attacker is kept as a rid; the death set then receives its position through the cast
  // agent.
  hero.dmgInfo().SetAttacker(world.AddMonster({7, 0, 0}).rid());
  Vector3 attackerPos;
  ActionLinger::onStart = [&](const ActionSet& set) { attackerPos = set.castAgent().Get("attackerPos", Vector3{}); };
  Kill(hero);
  // The effect does not appear within the kill itself, so frames run until it is there.
  ASSERT_TRUE(RunFramesUntil([] { return FxMgr::fxRoot()->childCount() == 1; }));
  // The effect stands 0.1 in front of the body along z, at 2.9 for an entity at 3.
  EXPECT_EQ(FxMgr::fxRoot()->GetChild(0)->position(), (Vector3{1, 2, 2.9f}));
  EXPECT_EQ(attackerPos, (Vector3{7, 0, 0}));
}

TEST_F(Entities, AReviveAtAnyStageOfDyingKeepsTheEntity) {
  std::vector<int> revived;
  EventMgr::Register(EventId::CS_OnRevive, [&](int rid, int) { revived.push_back(rid); });
  const auto expectAlive = [&](Entity& entity) {
    // 10 is the limit of SecondsUntilGone, so nothing left over from the death removes the entity
    // later.
    EXPECT_EQ(SecondsUntilGone(&entity), 10);
    // One event for two DoRevive calls: reviving a living entity does nothing. The exchange
    // empties the list for the next round.
    EXPECT_THAT(std::exchange(revived, {}), ElementsAre(entity.rid()));
    EXPECT_THAT(HittableRids(), ElementsAre(entity.rid()));
    EXPECT_EQ(entity.dbase().hp(), 100);
    EXPECT_TRUE(entity.IsSkillsEnabled() && entity.IsReceiveDmg() && !entity.actor()->isDead());
  };
  Entity& hero = world.AddHero();
  // The body leaves after 1.5 seconds, or 45 frames, so 0, 1, 20 and 40 cover the kill itself, the
  // next frame, the stay, and the final half second.
  for (const int frames : {0, 1, 20, 40}) {
    Kill(hero);
    RunFrames(frames);
    hero.DoRevive();
    hero.DoRevive();
    expectAlive(hero);
  }
  // Registered after the loop, because it revives the hero from inside the report of its death,
  // while the sequence is still being started.
  EventMgr::Register(EventId::CS_OnDead, [&](int, int, int, int) { hero.DoRevive(); });
  Kill(hero);
  expectAlive(hero);
}

TEST_F(Entities, ARemovalInsideADeathLeavesTheNextEntityAlone) {
  Entity* dying = nullptr;
  Weak<Entity> next;
  // Removes the dying entity and creates another while the death code is still running, which must
  // not go on to lock or remove the newcomer.
  const auto replace = [&] {
    EntityHelper::UnLoad(dying);
    next = &world.AddHero();
  };
  const auto expectNextUnharmed = [&] {
    // Three seconds is well past the 1.5 a body stays, so a delayed removal aimed at the old
    // entity would have shown by then.
    RunSeconds(3);
    ASSERT_TRUE(next);
    EXPECT_FALSE(next->IsDead() || next->actor()->isDead());
    EXPECT_THAT(HittableRids(), ElementsAre(next->rid()));
    EXPECT_THAT(EntityMgr::Instance().entityList(), ElementsAre(next.get()));
  };

  // By an action that the death sequence stops.
  dying = &world.AddHero();
  // Starts a two-second set, so that the kill finds an action to cancel; its End then calls
  // replace. The hook is set after the frame so that nothing fires it early.
  AstCastAgent::Get(*dying->actor()).DoCast("SlowDie");
  RunFrames();
  ActionLinger::onEnd = replace;
  Kill(*dying);
  expectNextUnharmed();

  // By whoever hears of the last hit point.
  dying = next.get();
  // This listener is called for the change to 0, before the death is dealt with.
  dying->dbase().onHpUpdated.Add([&](int, int) { replace(); });
  Kill(*dying);
  expectNextUnharmed();

  // By whoever hears of the death.
  dying = next.get();
  EventMgr::Register(EventId::CS_OnDead, [&](int, int, int, int) { replace(); });
  Kill(*dying);
  expectNextUnharmed();
}

TEST_F(Entities, TheLastCountdownKillsUnlessTheEntityHasDiedOrGone) {
  Entity& doomed = world.AddHero();
  doomed.SetAsBuildingPart();
  // A new countdown replaces the one before it, and 0 is ignored, so 500 milliseconds counts. It
  // also kills a building part, which ordinary hits cannot hurt.
  doomed.miscMgr()->CountdownToDeath(100);
  doomed.miscMgr()->CountdownToDeath(500);
  doomed.miscMgr()->CountdownToDeath(0);
  Entity& revived = world.AddHero();
  revived.miscMgr()->CountdownToDeath(100);
  // A death ends the running countdown, so the revived hero must not die again 100 milliseconds
  // later.
  Kill(revived);
  revived.DoRevive();
  Entity& gone = world.AddHero();
  gone.miscMgr()->CountdownToDeath(100);
  EntityHelper::UnLoad(&gone);
  // Created right after the removal, so that a countdown left over from the removed hero would
  // have somebody to hit.
  world.AddHero();
  // Drops the death that Kill has just recorded, so that later checks see deaths by countdown
  // alone.
  deaths.clear();

  RunSeconds(0.4f);
  EXPECT_THAT(deaths, IsEmpty());
  RunSeconds(0.2f);
  EXPECT_THAT(deaths, ElementsAre(doomed.rid()));
  EXPECT_EQ(doomed.dmgInfo().dmgType, 24);
}

TEST_F(Entities, ATrapJoinsItsMakersCampTakesNoDamageAndVanishesAFrameAfterItsTime) {
  SetRows<TrapCfgMgr>(world.package, {{.id = 5, .heroId = 2, .liveTime = 1000, .liveNum = 1, .isSetGround = 1}});
  const auto lay = [](int trapId, int srcRid) {
    auto* cmd = CmdUtility::GetCmd<CreateTrapCmd>();
    cmd->trapId = trapId;
    cmd->srcRid = srcRid;
    cmd->cobj().pos = {1, 2, 3};
    return cmd->Call<Entity*>();
  };
  EXPECT_EQ(lay(6, 0), nullptr);
  EXPECT_EQ(log.Count("Trap cfg not found, id = 6"), 1);
  // A maker that cannot be found does not stop the trap; it becomes neutral.
  EXPECT_EQ(lay(5, 12345)->dbase().campType, CampType::Neutrality);

  const int maker = world.AddMonster().rid();
  Entity& trap = *lay(5, maker);
  EXPECT_TRUE(trap.IsTrap());
  // Unlike the rids of other kinds, a trap's has nothing above its lowest 16 bits.
  EXPECT_EQ(trap.rid() >> 16, 0);
  EXPECT_EQ(trap.dbase().campType, CampType::Monster);
  // The row's isSetGround puts the trap on the ground, so the requested height 2 becomes 0.
  EXPECT_EQ(trap.actor()->position(), (Vector3{1, 0, 3}));
  EXPECT_THAT(HittableRids(), ElementsAre(maker));
  Hit(trap, 1000);
  // The 1000 damage does nothing; the trap lives its 1000 milliseconds and goes a frame later,
  // hence slightly more than 1 second.
  EXPECT_NEAR(SecondsUntilGone(&trap), 1.05f, 0.05f);
  // The neutral trap laid earlier ran out as well, so both ends are reported as deaths.
  EXPECT_EQ(deaths.size(), 2);
}

TEST_F(Entities, TrapsStopAtABudgetWithOneLineAndComeBackWhenTheyAreGone) {
  // A live time of 100 seconds keeps traps from expiring while they are being counted.
  SetRows<TrapCfgMgr>(world.package, {{.id = 5, .heroId = 2, .liveTime = 100000, .liveNum = 1}});
  const auto lay = [] {
    auto* cmd = CmdUtility::GetCmd<CreateTrapCmd>();
    cmd->trapId = 5;
    return cmd->Call<Entity*>();
  };
  for (size_t i = 0; i < EntityMgr::kMostTraps; ++i) ASSERT_NE(lay(), nullptr) << i;
  // The budget counts traps alone, so a hero can still be created when it is used up.
  const Entity* hero = &world.AddHero();
  EXPECT_NE(hero, nullptr);
  EXPECT_EQ(lay(), nullptr);
  EXPECT_EQ(lay(), nullptr);
  EXPECT_EQ(log.Count("Trap 5 is not laid, nor any other while 1000 are alive: does a trap's skill lay traps again?"),
            1);
  // The first entity in the list is the first trap laid, so removing it frees one place.
  EntityMgr::Instance().RemoveEntity(EntityMgr::Instance().entityList().front());
  EXPECT_NE(lay(), nullptr);
  EXPECT_EQ(lay(), nullptr);
  // Still one line in total: running into the budget again after a place was freed is not reported
  // a second time.
  EXPECT_EQ(log.Count("is not laid"), 1);
  EntityMgr::Instance().Clear();
  EXPECT_NE(lay(), nullptr);
}

TEST_F(Entities, TheCameraFollowsABoundAvatarUntilItsDeath) {
  int avatarDeaths = 0;
  EventMgr::Register(EventId::CS_OnAvatarDead, [&] { ++avatarDeaths; });
  const auto cameraXAfterStep = [](Entity& entity) {
    entity.actor()->SetPosition(entity.actor()->position() + Vector3::kRight);
    // Advances the camera by 30 seconds without running entity frames, so it settles while
    // everything else stands still.
    for (int i = 0; i < 300; ++i) CameraMgr::Update(0.1f);
    return CameraMgr::mainCamTrans()->position().x;
  };
  Entity& avatar = *world.Create([](CObj& obj) {
    obj.eType = EntityType::Avatar;
    obj.isBindCam = true;
    obj.pos = {20, 0, 0};
  });
  const float followed = cameraXAfterStep(avatar);
  EXPECT_GT(followed, 19);
  EXPECT_FALSE(UserMgr::IsAvatarDead());

  Kill(avatar);
  // The exact comparison holds because the camera is no longer bound: the step of the dead avatar
  // must not move it at all.
  EXPECT_EQ(cameraXAfterStep(avatar), followed);
  EXPECT_TRUE(UserMgr::IsAvatarDead());
  EXPECT_EQ(avatarDeaths, 1);
}

TEST_F(Entities, TurnsAndCamps) {
  Entity& hero = world.AddHero();
  Entity& monster = world.AddMonster({-4, 4, 0});
  EXPECT_TRUE(EntityExt::IsEnemy(&hero, &monster) && EntityExt::IsFriendly(&hero, &world.AddHero()));
  EXPECT_TRUE(EntityExt::IsSameCamp(&monster, 3) && !EntityExt::IsSameCamp(&monster, 1));

  hero.dbase().isAllowRotate = false;
  EntityExt::FaceTo(&hero, &monster);
  // With rotation not allowed FaceTo has no effect, so the hero keeps its initial forward.
  EXPECT_EQ(hero.actor()->forward(), Vector3::kForward);
  hero.dbase().isAllowRotate = true;
  EntityExt::FaceTo(&hero, &monster);
  // The monster stands 4 to the left and 4 higher; the height is left out of the turn.
  EXPECT_EQ(hero.actor()->forward(), -Vector3::kRight);

  EntityExt::FaceTo2D(&hero, &monster);
  EXPECT_EQ(EntityExt::Get2DForward(&hero), -Vector3::kRight);
  // The points all lie 5 from the origin in x and y, so dividing by 5 gives the unit direction,
  // such as (0.6, 0.8) for the first; the z of 9 must not count.
  for (const Vector3 point : {Vector3{3, 4, 9}, Vector3{-3, 4, 9}, Vector3{-3, -4, 0}, Vector3{0, 5, 0}}) {
    EntityExt::LookAt2D(&hero, point);
    EXPECT_EQ(EntityExt::Get2DForward(&hero), WithZ(point.xy() / 5));
  }

  // Calls with a removed entity or with null must do nothing or answer false.
  EntityHelper::UnLoad(&monster);
  EntityExt::FaceTo(&monster, &hero);
  EntityExt::LookAt2D(&monster, {});
  EXPECT_FALSE(EntityExt::IsEnemy(&hero, &monster) || EntityExt::IsFriendly(&hero, nullptr));
}

TEST(AttribCallback, MayBeReleasedByItsOwnCallback) {
  auto* callback = ObjPool::Get<AttribCallback<int>>();
  std::vector<int> heard;
  const Delegate<void(int, int)> handler = [&](int before, int after) {
    // Releasing the callback in the middle of its own call gives it back to the pool; the
    // arguments and the running handler must still be usable on the next line.
    callback->Release();
    heard = {before, after};
  };
  callback->SetCallback(handler);
  EXPECT_TRUE(callback->IsSameCallback(handler));
  callback->Call(1, 2);
  EXPECT_THAT(heard, ElementsAre(1, 2));
  // What the pool hands out next must have forgotten the old handler.
  EXPECT_FALSE(ObjPool::Get<AttribCallback<int>>()->IsSameCallback(handler));
}

}  // namespace
}  // namespace vostrel
