/*
 * Drives action sets through casts and battle updates and checks the exact order of what their
 * actions report. Step and Define write the XML, Cast starts a set, and Tick advances 0.05 s and
 * hands over the trace. TracedAction writes that trace and can run a hook in the middle of a call,
 * which is how the tests cancel, unload, recast or throw while the runtime is still iterating.
 */
#include "world/action/action_set.h"

#include <limits>
#include <map>

#include <gmock/gmock.h>

#include "support/battle_stage.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/printers.h"
#include "world/action/action.h"
#include "world/actor/actor_mgr.h"
#include "world/battle/btle_mgr.h"

namespace vostrel {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;

std::vector<std::string> trace;
// Keyed by the exact event text, such as "a start". Report takes a hook out when it fires, and
// Taken empties the trace, so neither carries a used entry further.
std::map<std::string, Delegate<void(ActionSet&)>> hooks;

/// Reports "NAME start", "NAME update", "NAME end" or "NAME cancel", and finishes after its number of updates.
class TracedAction final : public ActionBase<TracedAction> {
 public:
  void Start() override {
    ActionBase::Start();
    _updatesLeft = _data->Get("updates", 0);
    // Finish comes before Report, so a hook already meets an action that is marked as finished.
    // With kEndless the countdown starts at -1 and moves away from 0, so Finish is not reached.
    if (_updatesLeft == 0) Finish();
    Report("start");
  }
  void Update(float) override {
    if (--_updatesLeft == 0) Finish();
    Report("update");
  }
  void End(bool isCancel) override {
    ActionBase::End(isCancel);
    Report(isCancel ? "cancel" : "end");
  }

 private:
  void Report(std::string_view what) {
    const std::string event = Format("{0} {1}", _data->Get("name", ""), what);
    trace.push_back(event);
    // Extracting the hook before the call makes it fire once, even if it throws or causes the same
    // event again, and the node keeps the delegate alive while it runs.
    const auto hook = hooks.extract(event);
    if (!hook) return;
    const Weak<TracedAction> self = this;
    const Weak<Actor> actor = _actor;
    const int cookie = _ast->cookie();
    hook.mapped()(*_ast);
    // Whatever the hook did, the action, its actor and its set must survive until the call
    // returns; a changed cookie would mean that the set had been handed on to another cast. The
    // weak handles are tested first so that _ast is not read through a released action.
    EXPECT_TRUE(self && actor && _ast->cookie() == cookie) << "released inside " << event;
  }

  int _updatesLeft = 0;
};

// Makes the type known under the name that Step writes into the XML.
const ActionRegistration<TracedAction> kRegistration;

constexpr int kEndless = -1;
constexpr const char* kStops = R"(stop_when_cancel="true")";

std::string Step(std::string_view name, float start, int updates, std::string_view attributes = "") {
  return Format(R"(<action type="TracedAction" start_time="{1}" {3}><property name="name" ctype="string" value="{0}"/>
                   <property name="updates" ctype="int" value="{2}"/></action>)",
                name, start, updates, attributes);
}

class ActionSets : public testing::Test {
 protected:
  static void Define(std::string_view name, const std::string& steps, std::string_view type = "AST_ACT") {
    BattleStage::AddActionSets(Format(R"(<action_set name="{0}" type="{1}">{2}</action_set>)", name, type, steps));
  }

  /// The cookie, or 0 for a refusal.
  static int Cast(Actor& caster, std::string_view name, float timeScale = 1) {
    AstCastAgent& agent = AstCastAgent::Get(caster);
    agent.timeScale = timeScale;
    // Read before DoCast, because a refused cast gives the agent back and resets it.
    const int cookie = agent.cookie;
    return agent.DoCast(name) ? cookie : 0;
  }

  /// What is reported from the last look up to the end of one more update of 0.05 s.
  static std::vector<std::string> Tick() {
    BtleMgr::Update(0.05f);
    return Taken();
  }
  static std::vector<std::string> Taken() { return std::exchange(trace, {}); }

  // The order matters: the stage must exist before an actor is spawned on it, and the log begins
  // after both.
  BattleStage stage;
  BattleActor& actor = BattleStage::Spawn();
  LogCapture log;
};

TEST_F(ActionSets, ActionsStartWhenDueAndEndAnUpdateAfterTheyFinish) {
  // Time advances before due actions are looked for, so b, due at 0.1, starts in the second
  // update. Finishing is noticed one update later, and the empty set itself goes one update after
  // its last action. The unknown type costs a log line but not the rest of the set.
  Define("S", Step("b", 0.1f, 1) + R"(<action type="Unknown"/>)" + Step("a", 0, 0));
  const int cookie = Cast(actor, "S");
  EXPECT_THAT(Taken(), IsEmpty());
  EXPECT_THAT(Tick(), ElementsAre("a start"));
  EXPECT_THAT(Tick(), ElementsAre("a end", "b start"));
  EXPECT_THAT(Tick(), ElementsAre("b update"));
  EXPECT_THAT(Tick(), ElementsAre("b end"));
  EXPECT_TRUE(actor.IsAstPlaying(cookie));
  Tick();
  EXPECT_FALSE(actor.IsAstPlaying(cookie));
  EXPECT_THAT(log.errors(), ElementsAre(EndsWith("Action create failed, name = Unknown")));
}

TEST_F(ActionSets, ANewExclusiveCastCancelsTheOldOneButNoStatusSet) {
  // At the cancel, stops ends at once and lasts runs out its two updates. Of the two not yet
  // started, skipped is dropped, while kept still starts at 0.14, in the update that reaches 0.15.
  Define("Old", Step("stops", 0, kEndless, kStops) + Step("lasts", 0, 2) + Step("skipped", 0.1f, 0) +
                    Step("kept", 0.14f, 0, R"(create_when_canceled="true")"));
  Define("New", Step("new", 0, 0));
  Define("Status", Step("status", 9, 0), "AST_STATUS");
  const int statuses[] = {Cast(actor, "Status"), Cast(actor, "Status")};
  const int old = Cast(actor, "Old");
  Tick();

  Cast(actor, "New");
  EXPECT_THAT(Taken(), ElementsAre("stops cancel"));
  EXPECT_FALSE(actor.IsAstPlaying(old));
  EXPECT_THAT(Tick(), ElementsAre("new start", "lasts update"));
  EXPECT_THAT(Tick(), ElementsAre("new end", "lasts update", "kept start"));
  EXPECT_THAT(Tick(), ElementsAre("lasts end", "kept end"));

  // Both casts share one name, so the cookie is what tells them apart.
  actor.CancelActionSet(statuses[0]);
  EXPECT_FALSE(actor.IsAstPlaying(statuses[0]));
  EXPECT_TRUE(actor.IsAstPlaying(statuses[1]));
  EXPECT_THAT(log.errors(), IsEmpty());
}

TEST_F(ActionSets, ARefusedCastLeavesTheRunningSetAndGivesItsAgentBackClean) {
  Define("S", Step("a", 0, kEndless, kStops));
  const int running = Cast(actor, "S");
  Tick();
  AstCastAgent& agent = AstCastAgent::Get(actor);
  agent.Set(CastValue::kSkillId, 7);
  agent.timeScale = 2;
  EXPECT_FALSE(agent.DoCast("Nothing"));
  EXPECT_EQ(log.Count("[ActionMgr] ActionSet is not exist with name = Nothing"), 1);

  actor.SetActive(false);
  actor.SetPosition({1, 2, 3});
  actor.SetYEulerAngles(90);
  AstCastAgent& next = AstCastAgent::Get(actor);
  // The refused cast returned the agent, and the next Get hands out the same one with its values
  // cleared and the actor's present place and facing. A yaw of 90 turns forward to the right.
  EXPECT_EQ(&next, &agent);
  EXPECT_EQ(next.Get(CastValue::kSkillId, 0), 0);
  EXPECT_EQ(next.timeScale, 1);
  EXPECT_EQ(next.transInfo.postion, (Vector3{1, 2, 3}));
  EXPECT_EQ(next.transInfo.forward, Vector3::kRight);
  // S exists, but an inactive actor may not cast. Had the cast gone through, it would have
  // cancelled the running set.
  EXPECT_FALSE(next.DoCast("S"));
  EXPECT_TRUE(actor.IsAstPlaying(running));
  EXPECT_THAT(Tick(), ElementsAre("a update"));
}

TEST_F(ActionSets, TheLatestTimeScaleMovesTheStartsOfEveryCastOfTheSet) {
  Define("S", Step("a", 0.19f, 0), "AST_STATUS");
  // Returns the number of the update in which the first start is reported, or 99 if none comes.
  // Sets of the previous round are stopped and their reports dropped first, as they would be
  // counted otherwise.
  const auto updatesUntilStart = [&](std::initializer_list<float> scales) {
    actor.StopAllActionSet();
    for (const float scale : scales) Cast(actor, "S", scale);
    Taken();
    int updates = 1;
    while (Tick().empty() && updates < 99) ++updates;
    return updates;
  };
  EXPECT_EQ(updatesUntilStart({2}), 2);
  // At scale 2 the start at 0.19 is due at 0.095, in the second update. The later cast at scale 1
  // moves the first cast back as well, to the fourth update at 0.2. An unusable scale counts as 1.
  EXPECT_EQ(updatesUntilStart({2, 1}), 4);
  for (const float bad : {0.0f, -1.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()})
    EXPECT_EQ(updatesUntilStart({2, bad}), 4) << bad;
}

TEST_F(ActionSets, UnloadingEndsStatusThenExclusiveThenCancelledSetsOfThatActorAlone) {
  for (const char* name : {"cancelled", "act", "other"}) Define(name, Step(name, 0, kEndless));
  Define("status", Step("status", 0, kEndless, kStops), "AST_STATUS");
  BattleActor& other = BattleStage::Spawn();
  Cast(other, "other");
  Cast(actor, "cancelled");
  Tick();
  // Without the stop flag the action of the other actor goes on after the cancel, so its update at
  // the end shows that unloading reached no one else's cancelled set.
  other.CancelActionSet(ActionSetType::AST_ACT);
  Cast(actor, "act");
  Cast(actor, "status");
  Tick();

  const Weak<Actor> handle = &actor;
  actor.UnLoad();
  // Unloading reports "end" and not "cancel", even for the status action that carries the stop
  // flag.
  EXPECT_THAT(Taken(), ElementsAre("status end", "act end", "cancelled end"));
  EXPECT_FALSE(handle);
  EXPECT_THAT(Tick(), ElementsAre("other update"));
}

TEST_F(ActionSets, AnActionThatCancelsItsOwnSetIsEndedOnceAndTheOthersGoOn) {
  Define("S", Step("before", 0, kEndless, kStops) + Step("self", 0, kEndless, kStops) + Step("after", 0, 2));
  Define("FollowUp", Step("next", 0, 0));
  // Casting an exclusive set from inside an update cancels S while S is still going through its
  // actions.
  hooks["self update"] = [](ActionSet& set) { Cast(set.actor(), "FollowUp"); };
  Cast(actor, "S");
  Tick();
  // The cancelled set is driven once more in this frame, among the independent ones.
  EXPECT_THAT(Tick(), ElementsAre("before update", "self update", "self cancel", "before cancel", "after update",
                                  "after update"));
  EXPECT_THAT(Tick(), ElementsAre("next start", "after end"));
  EXPECT_THAT(log.errors(), IsEmpty());
}

TEST_F(ActionSets, AnActorCanBeUnloadedAndItsPlaceTakenFromInsideAnyCallOfItsActions) {
  // In the first case c has not started when b does, so it gets no end.
  Define("S", Step("a", 0, kEndless) + Step("b", 0, 1, kStops) + Step("c", 0, kEndless));
  Define("Next", Step("next", 9, 0));
  struct Case {
    const char* event;
    int updates;
    bool recasts;
    std::vector<std::string> tail;
  };
  for (const auto& [event, updates, recasts, tail] : {
           Case{"b start", 1, false, {"b start", "a end", "b end"}},
           Case{"b update", 2, false, {"b update", "a end", "b end", "c end"}},
           Case{"b end", 3, false, {"b end", "a end", "c end"}},
           Case{"b cancel", 1, true, {"b cancel", "a end", "c end"}},
       }) {
    SCOPED_TRACE(event);
    const Weak<BattleActor> caster = &BattleStage::Spawn();
    BattleActor* successor = nullptr;
    hooks[event] = [&](ActionSet& set) {
      // Drops everything up to and including the event itself, which is why the comparison below
      // skips the first entry of tail.
      Taken();
      set.actor().UnLoad();
      successor = &BattleStage::Spawn();
      // The departing actor is still in use further up the call stack, so its object must not be
      // given to the newcomer yet.
      EXPECT_NE(successor, &set.actor());
    };
    Cast(*caster, "S");
    for (int i = 0; i < updates; ++i) BtleMgr::Update(0.05f);
    // The cancel comes from within DoCast, so here the caster disappears during its own cast.
    if (recasts) Cast(*caster, "Next");
    EXPECT_FALSE(caster);
    EXPECT_EQ(Tick(), std::vector(tail.begin() + 1, tail.end()));
    ASSERT_TRUE(successor);
    EXPECT_TRUE(successor->isLoaded());
  }
  EXPECT_THAT(log.errors(), IsEmpty());
}

TEST_F(ActionSets, AnActorThatLeavesInMidFrameCostsNoOtherItsUpdate) {
  for (const char* name : {"a", "b", "c"}) Define(name, Step(name, 0, kEndless));
  Cast(actor, "a");
  Cast(BattleStage::Spawn(), "b");
  Cast(BattleStage::Spawn(), "c");
  hooks["a start"] = [](ActionSet& set) { set.actor().UnLoad(); };
  EXPECT_THAT(Tick(), ElementsAre("a start", "a end", "b start", "c start"));
  // The actor c now comes before b, as if the last one had filled the gap; what counts is that
  // each gets one update.
  EXPECT_THAT(Tick(), ElementsAre("c update", "b update"));
}

TEST_F(ActionSets, AnActionThatThrowsLeavesTheRuntimeWorking) {
  Define("S", Step("a", 0, kEndless) + Step("b", 0, kEndless));
  hooks["a start"] = hooks["a end"] = [](ActionSet&) { throw std::runtime_error("broken action"); };
  Cast(actor, "S");
  EXPECT_THROW(Tick(), std::runtime_error);
  // "a start" is left over from the update that threw. The action counts as started and is not
  // started again, and b, which the exception held up, follows now.
  EXPECT_THAT(Tick(), ElementsAre("a start", "a update", "b start"));

  const Weak<Actor> handle = &actor;
  actor.UnLoad();
  EXPECT_THAT(Taken(), ElementsAre("a end", "b end"));
  EXPECT_FALSE(handle);
  // The first exception reached the caller; the one thrown during unloading is logged instead, so
  // that b still gets its end.
  EXPECT_EQ(log.Count("broken action"), 1);
}

TEST_F(ActionSets, RepeatsAreRefusedWithALine) {
  ActionPool::AddActionType("TracedAction", []() -> IAstAction* { return nullptr; });
  Define("S", Step("a", 0, kEndless));
  // The action has no stop flag, so it is still updated after the cancel below and can ask for a
  // second one. The hook on its end repeats End in the same way during UnLoad.
  hooks["a update"] = [](ActionSet& set) { set.Cancel(); };
  hooks["a end"] = [](ActionSet& set) { set.End(); };
  const int cookie = Cast(actor, "S");
  Tick();
  actor.CancelActionSet(cookie);
  Tick();
  actor.UnLoad();
  EXPECT_THAT(log.errors(),
              ElementsAre(EndsWith("Action type is add repeat, type = TracedAction"),
                          EndsWith("Ast is already canceled，name = S"), EndsWith("Ast is already end，name = S")));
}

}  // namespace
}  // namespace vostrel
