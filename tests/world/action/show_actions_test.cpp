/*
 * Casts one presentation action at a time on a visible actor and measures how long its set lives,
 * what it leaves in the scene and what a cancel does. Cast returns after the frame that starts the
 * action, and SecondsOf then counts frames at 30 per second until the set is gone. The duration
 * tells whether an action waits for its animation, effect or fade, or finishes at once.
 */
#include <gmock/gmock.h>

#include "app/services/shake_cam_cmd.h"
#include "app/services/sound_mgr.h"
#include "app/services/time_mgr.h"
#include "config/tables/scene_tables.h"
#include "config/tables/settings_tables.h"
#include "engine/assets/material.h"
#include "engine/render/renderer.h"
#include "support/action_xml.h"
#include "support/battle_stage.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/printers.h"
#include "support/table_rows.h"
#include "support/tone.h"
#include "world/action/ast_cast_agent.h"
#include "world/actor/actor_entity.h"
#include "world/actor/fx_mgr.h"

namespace vostrel {
namespace {

class ShowActions : public testing::Test {
 protected:
  // The members are built before this body runs, so the stage and actor already exist when the
  // timers are set up.
  ShowActions() { TimeMgr::Init(); }

  /// Casts a set of one action that stops at a cancel, and runs the frame that starts it.
  int Cast(const std::string& type, const std::vector<XmlProperty>& properties, float timeScale = 1) {
    AstCastAgent& agent = AstCastAgent::Get(actor);
    agent.timeScale = timeScale;
    const int cookie = agent.cookie;
    // Naming the set after the cookie gives each cast a definition of its own.
    const std::string name = std::to_string(cookie);
    stage.AddActionSets(ActionSetXml(name, ActionXml(type, properties, "stop_when_cancel='true'")));
    EXPECT_TRUE(agent.DoCast(name));
    RunFrames();
    return cookie;
  }

  int CastFx(const std::string& type, int fxId) {
    return Cast(type, {{"effect_id", "int", std::to_string(fxId)},
                       {"pos_offset", "vector3", "1,2,3"},
                       {"bind_target", "string", "Body/Hand"}});
  }

  /// How long the set goes on from now, up to 3 s.
  float SecondsOf(int cookie) {
    // The limit is 90 frames, so a result of exactly 3 means that the set was still playing or
    // ended in the last frame counted.
    int frames = 0;
    for (; frames < 90 && actor.IsAstPlaying(cookie); ++frames) RunFrames();
    return static_cast<float>(frames) / 30;
  }

  static Transform* Spark(const Transform* under) {
    for (Transform* child : under->children()) {
      // An effect that has been switched off counts as gone even if its object still hangs there.
      if (child->name().starts_with("Spark") && child->object()->activeSelf()) return child;
    }
    return nullptr;
  }

  /// A set outlasts its last action by the frames that end the action and then the set.
  static constexpr float kSlack = 0.15f;

  BattleStage stage{{{"Sound.bundle/beep.wav", ToneWav(600, 1)}}};
  BattleActor& actor = stage.SpawnShown([](OnCreateActorCmd& cmd) { cmd.appearanceIds = {BattleStage::kCape}; });
};

TEST_F(ShowActions, AnAnimationLastsItsClipAtTheCastsSpeedThenPlaysItsTransition) {
  EXPECT_NEAR(SecondsOf(Cast("ActionAnimation", {{"name", "string", "die"}})), 1, kSlack);
  EXPECT_TRUE(actor.IsPlayingAnim("die"));
  // At twice the speed the clip of one second takes half of it. The doubled speed must not stay on
  // the actor, which is checked below.
  EXPECT_NEAR(SecondsOf(Cast("ActionAnimation", {{"name", "string", "die"}, {"transition", "string", "idle"}}, 2)), 0.5,
              kSlack);
  EXPECT_TRUE(actor.IsPlayingAnim("idle"));
  EXPECT_EQ(actor.GetAnimSpeed(), 1);
  EXPECT_LT(SecondsOf(Cast("ActionAnimation", {{"name", "string", "unknown"}})), kSlack);
}

TEST_F(ShowActions, AnAnimationWithoutReplayFollowsTheRunningOneAndEndsWhenAnotherTakesOver) {
  actor.PlayAnim("die");
  RunSeconds(0.6f);
  // The clip has already run for 0.6 of its 1 s, and without a replay the action waits for the
  // remaining 0.4.
  EXPECT_NEAR(SecondsOf(Cast("ActionAnimation", {{"name", "string", "die"}, {"is_replay", "bool", "false"}})), 0.4,
              kSlack);

  const int cookie = Cast("ActionAnimation", {{"name", "string", "die"}});
  // The action must notice that its clip is no longer the one playing, or it would hold the set
  // for the full second.
  actor.PlayAnim("idle");
  EXPECT_LT(SecondsOf(cookie), kSlack);
}

TEST_F(ShowActions, ALoopEndsAtItsTimeOrAtTheCancel) {
  std::vector<XmlProperty> loop{
      {"name", "string", "move"}, {"is_loop", "bool", "true"}, {"transition", "string", "idle"}};
  const int endless = Cast("ActionAnimation", loop);
  EXPECT_EQ(SecondsOf(endless), 3);
  actor.CancelActionSet(endless);
  RunFrames();
  // The transition is played after a cancel too, not just when the loop time is up.
  EXPECT_TRUE(actor.IsPlayingAnim("idle"));

  loop.push_back({"loop_time", "float", "1.5"});
  EXPECT_NEAR(SecondsOf(Cast("ActionAnimation", loop)), 1.5, kSlack);
}

TEST_F(ShowActions, AnActorEffectHangsOnItsNodeForItsTimeOrUntilTheCancel) {
  const Transform* hand = actor.entity()->Find("Body/Hand");
  const int looping = CastFx("ActionActorFx", BattleStage::kAura);
  EXPECT_EQ(SecondsOf(looping), 3);
  ASSERT_TRUE(Spark(hand));
  EXPECT_EQ(Spark(hand)->localPosition(), (Vector3{1, 2, 3}));
  actor.CancelActionSet(looping);
  // No frame is run in between: the cancel itself has to remove the effect.
  EXPECT_FALSE(Spark(hand));

  EXPECT_NEAR(SecondsOf(CastFx("ActionActorFx", BattleStage::kSpark)), 0.5, kSlack);
}

TEST_F(ShowActions, ASceneEffectStandsOffWhereTheCasterStoodAndFaced) {
  actor.SetPosition({10, 0, 10});
  actor.SetYEulerAngles(90);
  const int looping = CastFx("ActionSceneFx", BattleStage::kAura);
  RunFrames(5);
  const Transform* spark = Spark(FxMgr::fxRoot());
  ASSERT_TRUE(spark);
  // The offset 1,2,3 is laid out from the caster's facing: 1 along forward (+x) and 3 along right
  // (-z), so {10, 0, 10} becomes {11, 2, 7}. On a node, by contrast, the same offset is the plain
  // local position.
  EXPECT_EQ(spark->position(), (Vector3{11, 2, 7}));
  EXPECT_NEAR(spark->eulerAngles().y, 90, 0.01);
  actor.CancelActionSet(looping);
  EXPECT_FALSE(Spark(FxMgr::fxRoot()));

  EXPECT_NEAR(SecondsOf(CastFx("ActionSceneFx", BattleStage::kSpark)), 0.5, kSlack);
}

TEST_F(ShowActions, AnEffectWithoutRowOrTemplateFinishesAtOnce) {
  for (const char* type : {"ActionActorFx", "ActionSceneFx"}) {
    LogCapture log;
    EXPECT_LT(SecondsOf(CastFx(type, 77)), kSlack) << type;
    EXPECT_EQ(log.Count("Effect cfg not found, id = 77"), 1) << type;
    // Here the row exists but its template does not, and the set must still end instead of waiting
    // for an effect that cannot appear.
    EXPECT_LT(SecondsOf(CastFx(type, BattleStage::kLostEffect)), kSlack) << type;
  }
}

TEST_F(ShowActions, ADissolveRunsToItsEndOrStaysWhereItWasCancelled) {
  const auto dissolved = [&] {
    // The material is fetched anew for each reading, so a material replaced during the fade is not
    // missed.
    Renderer* cape = actor.entity()->Find("Cape")->object()->GetComponent<Renderer>();
    return cape->material()->GetFloat(Shader::PropertyId("_DissolveValue"));
  };
  const std::vector<XmlProperty> fade{{"from", "float", "0.2"}, {"to", "float", "0.8"}, {"time", "float", "1"}};
  EXPECT_NEAR(SecondsOf(Cast("ActionDissolveFx", fade)), 1, kSlack);
  EXPECT_FLOAT_EQ(dissolved(), 0.8f);

  const int cookie = Cast("ActionDissolveFx", fade);
  // The starting frame shows the from value, with no progress yet.
  EXPECT_FLOAT_EQ(dissolved(), 0.2f);
  RunSeconds(0.5f);
  actor.CancelActionSet(cookie);
  RunSeconds(1);
  // Half a second into the fade gives 0.2 + 0.6 * 0.5 = 0.5, and the further second must not
  // change it. One frame is worth 0.02, so the tolerance covers a single frame of difference.
  EXPECT_NEAR(dissolved(), 0.5, 0.03);
}

TEST_F(ShowActions, ASoundOutlastsItsSet) {
  SetRows<SoundCfgMgr>(stage.package, {{5, "Sound", "beep"}});
  SetRows<GameSetCfgMgr>(stage.package, {{1, "sound", 1}, {2, "music", 1}});
  SoundMgr::Init();
  actor.SetPosition({4, 0, 2});
  EXPECT_LT(SecondsOf(Cast("ActionSound", {{"SoundID", "int", "5"}})), kSlack);
  RunFrames(3);
  // The check refuses a sound that is already playing at that place, so false proves that it is
  // still heard after the set has ended.
  EXPECT_FALSE(SoundMgr::_CheckPlay(5, {4, 0, 2})) << "it is playing there";
}

TEST_F(ShowActions, AShakeReachesTheCamerasHandler) {
  std::vector<std::tuple<Vector3, int, float>> shakes;
  CmdHandler<>::AddHandler<OnShakeCamCmd>(
      [&](OnShakeCamCmd& cmd) { shakes.emplace_back(cmd.posShake, cmd.shakeCount, cmd.shakeTime); });
  // The set does not wait for the half second of shaking; it ends as soon as the command is
  // issued.
  EXPECT_LT(
      SecondsOf(Cast("ActionCamShake", {{"pos", "vector3", "1,2,0"}, {"count", "int", "3"}, {"time", "float", "0.5"}})),
      kSlack);
  EXPECT_THAT(shakes, testing::ElementsAre(std::tuple(Vector3{1, 2, 0}, 3, 0.5f)));
}

}  // namespace
}  // namespace vostrel
