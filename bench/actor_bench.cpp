/*
 * Measures what one actor costs in one frame, first for a crowd left alone and then for one that
 * keeps casting. Both runs spawn a crowd, play some frames untimed, count allocations only around
 * the timed loop, and unload the actors at the end. The casting run builds its action set from
 * XML, and Flourish stands in for the skill actions there.
 */
#include "bench/support/allocations.h"
#include "support/battle_stage.h"
#include "support/frames.h"
#include "world/action/action.h"
#include "world/action/action_set.h"
#include "world/actor/fx_mgr.h"

namespace vostrel {
namespace {

/// Does what a skill's actions do: reads its data and its cast, animates, and shows effects while it lasts.
class Flourish final : public ActionBase<Flourish> {
 public:
  void Start() override {
    ActionBase::Start();
    auto& actor = dynamic_cast<BattleActor&>(*_actor);
    actor.PlayAnim(_data->Get("name", ""), _ast->timeScale());
    // Completion of the effect calls Finish, and the number is kept so that End can stop the
    // effect if it is still playing.
    _actorFx = actor.PlayFx(BattleStage::kSpark, "Body/Hand")->SetOnComplete({this, &Flourish::Finish}).Start();
    FxMgr::PlaySceneFx(BattleStage::kSpark, _ast->castAgent().Get(CastValue::kTargetPos, Vector3()));
  }
  void End(bool isCancel) override {
    ActionBase::End(isCancel);
    BattleActor::StopFx(_actorFx);
  }

 private:
  int _actorFx = 0;
};

const ActionRegistration<Flourish> kRegistration;

std::vector<BattleActor*> SpawnCrowd(int64_t count) {
  static BattleStage stage;
  std::vector<BattleActor*> crowd;
  while (std::ssize(crowd) < count - 1) crowd.push_back(&BattleStage::Spawn());
  // The shown actor is part of the count: 100 gives 99 plain ones and this one.
  crowd.push_back(&BattleStage::SpawnShown());
  return crowd;
}

// The time is for one actor in one frame.
void IdleActorFrame(benchmark::State& state) {
  const std::vector<BattleActor*> crowd = SpawnCrowd(state.range(0));
  RunFrames(3);
  {
    const AllocationCounter allocations(state);
    while (state.KeepRunningBatch(state.range(0))) RunFrame();
  }
  for (BattleActor* actor : crowd) actor->UnLoad();
}
BENCHMARK(IdleActorFrame)->Arg(100)->Arg(1000);

// The same for actors that cast without a break, each cast cancelling the last.
void CastingActorFrame(benchmark::State& state) {
  constexpr int kFramesPerCast = 10;
  const std::vector<BattleActor*> crowd = SpawnCrowd(state.range(0));
  const std::string setName = Format("Slash{0}", crowd[0]->rid());
  BattleStage::AddActionSets(Format(R"(<action_set name="{0}" type="AST_ACT">
      <action type="Flourish" stop_when_cancel="true"><property name="name" ctype="string" value="attack"/></action>
      <action type="Flourish" start_time="0.2"><property name="name" ctype="string" value="idle"/></action>
    </action_set>)",
                                    setName));
  const auto frame = [&] {
    // A tenth of the crowd casts in each frame. In frame 23 these are actors 3, 13, 23 and so on,
    // and their next turn comes in frame 33.
    for (size_t i = Time::frameCount() % kFramesPerCast; i < crowd.size(); i += kFramesPerCast) {
      AstCastAgent& agent = AstCastAgent::Get(*crowd[i]);
      agent.Set(CastValue::kTargetPos, Vector3::kOne);
      agent.DoCast(setName);
    }
    RunFrame();
  };
  // 200 frames, which give each actor 20 casts before anything is counted.
  for (int i = 0; i < 20 * kFramesPerCast; ++i) frame();
  {
    const AllocationCounter allocations(state);
    while (state.KeepRunningBatch(state.range(0))) frame();
  }
  for (BattleActor* actor : crowd) actor->UnLoad();
  FxMgr::Clear();
}
BENCHMARK(CastingActorFrame)->Arg(100)->Arg(1000);

}  // namespace
}  // namespace vostrel
