// The actions that are only seen or heard. docs/formats.md lists their properties.

#include "app/services/shake_cam_cmd.h"
#include "app/services/sound_mgr.h"
#include "config/tables/model_tables.h"
#include "engine/loop/tween.h"
#include "world/action/action.h"
#include "world/action/action_set.h"
#include "world/actor/actor_anim_hook.h"
#include "world/actor/battle_actor.h"
#include "world/actor/fx_mgr.h"

namespace vostrel {
namespace {

class ActionAnimation final : public ActionBase<ActionAnimation> {
  // Runs before Start and sets the loop count back to 0, so an object that is initialised again
  // does not inherit played time.
  void Initialize(Actor& actor, ActionSet& actionSet, const ActionData& data) override {
    ActionBase::Initialize(actor, actionSet, data);
    _aniName = data.Get("name", "");
    _isLoop = data.Get("is_loop", false);
    _loopTime = data.Get("loop_time", 0.0f);
    _loopPlayedTime = 0;
    // Null for an actor of another kind, which is why Start checks the pointer before using it.
    _actorRef = dynamic_cast<BattleActor*>(&actor);
  }

  void Start() override {
    ActionBase::Start();
    if (!ActorExt::CheckValid(_actorRef) || _aniName.empty()) return Finish();
    // With is_replay off, an animation that is already running is left as it is, and Update
    // follows it to its end.
    if (!_data->Get("is_replay", true) && _actorRef->IsPlayingAnim(_aniName)) return;
    if (!_actorRef->PlayAnim(_aniName, _ast->timeScale(), 0)) Finish();
  }

  void Update(float deltaTime) override {
    // Asked first, because an animation that still waits to be played is not playing yet and the
    // next test would take it for replaced.
    if (_actorRef->IsWaitingPlayAnim(_aniName)) return;
    if (!_actorRef->IsPlayingAnim(_aniName)) return Finish();
    if (_isLoop) {
      _loopPlayedTime += deltaTime;
      // A loop_time of 0 sets no limit: the loop lasts until another animation replaces it or the
      // action is ended from outside. With a loop_time of 1 and steps of 0.4 it finishes on the
      // third, at 1.2.
      if (_loopTime > 0 && _loopPlayedTime >= _loopTime) Finish();
    } else if (_actorRef->GetCurrentNormalizedTime(0) >= kAnimPlayedOut) {
      Finish();
    }
  }

  // The transition is played after a cancel too. The actor is checked again, as it may have become
  // invalid since Start.
  void End(bool isCancel) override {
    ActionBase::End(isCancel);
    const std::string_view transition = _data->Get("transition", "");
    if (!transition.empty() && ActorExt::CheckValid(_actorRef)) _actorRef->PlayAnim(transition, 1, 0);
  }

  // A view and not a copy, so the text behind it has to outlive its use here.
  std::string_view _aniName;
  bool _isLoop = false;
  float _loopTime = 0;
  float _loopPlayedTime = 0;
  BattleActor* _actorRef = nullptr;
};

class ActionActorFx final : public ActionBase<ActionActorFx> {
  void Start() override {
    ActionBase::Start();
    const auto cfg = FindEffectCfg(_data->Get("effect_id", 0));
    IActorFx* fx = cfg ? dynamic_cast<BattleActor&>(*_actor).PlayFx(cfg->id, _data->Get("bind_target", "")) : nullptr;
    if (!fx) return Finish();
    fx->SetPos(_data->Get("pos_offset", Vector3::kZero));
    // Only an effect with a positive time finishes the action by itself. With 0 the action stays
    // open until something else ends it, and End then stops the effect.
    if (cfg->time > 0) fx->SetOnComplete({this, &ActionActorFx::Finish});
    _uniqueId = fx->uniqueId();
    fx->Start();
  }

  void End(bool isCancel) override {
    ActionBase::End(isCancel);
    // The exchange gives the id away once; a second End, or one after a failed Start, passes 0.
    BattleActor::StopFx(std::exchange(_uniqueId, 0));
  }

  int _uniqueId = 0;
};

class ActionSceneFx final : public ActionBase<ActionSceneFx> {
  void Start() override {
    ActionBase::Start();
    // The position comes from the transform in the cast agent, the rotation from the actor as it
    // is now.
    const Vector3 pos = _ast->castAgent().transInfo.GetPosByOffset(_data->Get("pos_offset", Vector3::kZero));
    IFx* fx = FxMgr::PlaySceneFx(_data->Get("effect_id", 0), pos, _actor->eulerAngles());
    if (!fx) return Finish();
    _fxUniqueId = fx->id();
    // The callback is set before Play, so a completion during Play is not missed. A result of -1
    // finishes the action here instead.
    if (fx->SetOnComplete({this, &ActionSceneFx::Finish}).Play(true) == -1) Finish();
  }

  void End(bool isCancel) override {
    ActionBase::End(isCancel);
    FxMgr::StopFx(std::exchange(_fxUniqueId, 0));
  }

  int _fxUniqueId = 0;
};

class ActionDissolveFx final : public ActionBase<ActionDissolveFx> {
  void Start() override {
    ActionBase::Start();
    auto& actor = dynamic_cast<BattleActor&>(*_actor);
    const float from = _data->Get("from", 0.0f);
    // Set at once, so that the actor does not keep its old value until the tween's first step.
    actor.SetDissolveValue(from);
    _tweenId =
        Tween::Value(from, _data->Get("to", 0.0f), _data->Get("time", 0.0f), {&actor, &BattleActor::SetDissolveValue})
            .OnComplete({this, &ActionDissolveFx::Finish})
            .id();
  }

  void End(bool isCancel) override {
    ActionBase::End(isCancel);
    // Stops the tween from calling into the actor and this action after the end. No dissolve value
    // is written here, so an early end does not jump to the "to" value.
    Tween::Cancel(std::exchange(_tweenId, 0));
  }

  int _tweenId = 0;
};

// Finished before the sound starts, and no handle is kept, so ending or cancelling the set does
// not stop the sound through this action.
class ActionSound final : public ActionBase<ActionSound> {
  void Start() override {
    ActionBase::Start();
    Finish();
    SoundMgr::PlaySoundAtPos(_data->Get("SoundID", 0), _ast->castAgent().transInfo.postion, true);
  }
};

// Hands the shake over in one shared command, whose three values are written each time, and does
// not wait for the shake to end.
class ActionCamShake final : public ActionBase<ActionCamShake> {
  void Start() override {
    ActionBase::Start();
    Finish();
    OnShakeCamCmd& cmd = OnShakeCamCmd::Instance();
    cmd.posShake = _data->Get("pos", Vector3::kZero);
    cmd.shakeCount = _data->Get("count", 0);
    cmd.shakeTime = _data->Get("time", 0.0f);
    cmd.Call();
  }
};

const ActionRegistration<ActionAnimation, ActionActorFx, ActionSceneFx, ActionDissolveFx, ActionSound, ActionCamShake>
    kRegistration;

}  // namespace
}  // namespace vostrel
