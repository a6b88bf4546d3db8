/*
 * Runs one animation step: `Load` binds it to a window, a target and its settings, `Play` waits
 * out the delay, and `OnPlay` does the work of the concrete step. `OnComplete` marks it done,
 * which the owning group polls. `_uniqueId` names the delay's tween first and the step's own tween
 * later, so one cancel serves both phases.
 */
#include "ui/anim/base_ui_ani.h"

#include <algorithm>

#include "app/services/game_settings.h"
#include "core/log/log.h"
#include "ui/windows/ui_behaviour.h"

namespace vostrel {

bool BaseUIAni::Load(std::string_view groupName, const UIAnimSettingData& setting, UIBehaviour& ui, Transform& target,
                     bool isPlayLowerLv) {
  _bindUI = &ui;
  _target = target.object();
  _setting = &setting;
  _playLowerLv = isPlayLowerLv;
  if (groupName.empty()) {
    Log::Err<BaseUIAni>("Ani name is null or empty!");
  } else if (aniType() != setting.aniType) {
    Log::Err<BaseUIAni>("UI[{0}] ani load failed, aniName = {1}", ui.uiName(), setting.aniName);
  } else {
    _loaded = OnLoad(setting);
  }
  return _loaded;
}

void BaseUIAni::OnUpdateTarget(UIBehaviour& ui) {
  _bindUI = &ui;
  if (_target) return;
  if (const Transform* target = _setting->isRoot ? ui.transform() : ui.FindChildUI(_setting->target)) {
    _target = target->object();
  } else {
    Log::Err("动画目标为空：{0}", aniName());
  }
}

void BaseUIAni::Ready2Play() {
  if (_loaded && !_playing && _isCanPlay() && _CanAct() && _setting->beginTime <= 0) OnReadyPlay();
}

void BaseUIAni::Play() {
  if (!_loaded || _playing) return;
  // Set before `_DelayPlay`, because an undelayed step can reach `_StartTween` within this call,
  // and that cancels the tween of a step that is not playing.
  _playing = true;
  _done = _hasBegun = false;
  if (_setting->beginTime > 0) {
    _uniqueId = Tween::DelayedCall(_setting->beginTime, {this, &BaseUIAni::_DelayPlay}).id();
  } else {
    _DelayPlay();
  }
}

void BaseUIAni::Stop() {
  // The flag drops first, so a second `Stop` returns here without repeating `OnStop`.
  if (!std::exchange(_playing, false)) return;
  Tween::Cancel(std::exchange(_uniqueId, 0));
  if (_bindUI && _HasTarget()) OnStop();
}

void BaseUIAni::CompleteIfTargetGone() {
  if (!_playing || _HasTarget()) return;
  Tween::Cancel(std::exchange(_uniqueId, 0));
  OnComplete();
}

void BaseUIAni::OnComplete() {
  _playing = false;
  _done = true;
}

void BaseUIAni::OnReuse() {
  Tween::Cancel(std::exchange(_uniqueId, 0));
  _bindUI = nullptr;
  _target = nullptr;
  _setting = nullptr;
  _loaded = _playing = _done = _hasBegun = false;
}

bool BaseUIAni::_isCanPlay() const { return !GameSettings::IsLowDeviceLevel() || _playLowerLv; }

// The settings hold points in time, not a length: 0.5 to 0.8 gives 0.3 seconds, and an end before
// the beginning gives 0.
float BaseUIAni::_duration() const { return std::max(0.0f, _setting->endTime - _setting->beginTime); }

void BaseUIAni::_StartTween(Tween tween) {
  // Writing the start state can reach a script, which may have stopped the step.
  if (!_playing) return Tween::Cancel(tween.id());
  // `Ease::Curve` stands for the curve stored in the step's own settings, so it has to be passed
  // along; the other eases need no data.
  const Ease ease = GetTweenType(_setting->aniMeth);
  tween = ease == Ease::Curve ? tween.SetCurve(_setting->aniCurve) : tween.SetEase(ease);
  _uniqueId = tween.SetLoop(GetTweenLoopType(_setting->loopType)).OnComplete({this, &BaseUIAni::OnComplete}).id();
}

bool BaseUIAni::_CanAct() const { return _bindUI && !_bindUI->isDestroyed() && _HasTarget(); }

void BaseUIAni::_DelayPlay() {
  // The window or target may have gone during the delay. Completing the step keeps its group from
  // waiting for it forever.
  if (!_CanAct()) return OnComplete();
  _hasBegun = true;
  OnPlay();
}

}  // namespace vostrel
