/*
 * Runs one effect on a target object in a window, from loading until it is parked for reuse or
 * destroyed. Init ties it to the window and SetEffectObj supplies the instance; Play sets the end
 * time and, after any delay, calls the start function and shows the instance. `_state` guards
 * these steps, since a stop may come during loading, the delay or the start function. Poses and
 * animations requested too early are kept until the instance has appeared.
 */
#include "ui/effect/ui_effect.h"

#include <algorithm>

#include "app/services/sound_mgr.h"
#include "config/tables/window_tables.h"
#include "core/log/catch_all.h"
#include "core/scene/layer_utility.h"
#include "engine/loop/time.h"
#include "engine/loop/tween.h"
#include "engine/render/animator.h"
#include "engine/render/sorting.h"
#include "ui/base/ui_def.h"
#include "ui/windows/ui_base.h"

namespace vostrel {
namespace {

constexpr int kEffectMinOrder = 2;

}  // namespace

int UIEffect::effectId() const { return _cfg->id; }

bool UIEffect::IsLoop() const { return _cfg->time <= 0; }

bool UIEffect::IsValidTarget() const { return _targetUI && !_targetUI->isDestroyed() && _target; }

// A lost target ends even a looping effect.
bool UIEffect::IsEnd() const { return !IsValidTarget() || (!IsLoop() && Time::time() + kTimeTolerance >= _endTime); }

void UIEffect::Init(UIBase& ui, SceneObject& target, std::string_view targetUIName,
                    std::shared_ptr<const UIFxCfg> setting, Vector3 pos, StartCallback startFunc, Action stopFunc,
                    bool isBySys) {
  _targetUI = &ui;
  _target = &target;
  _uiName = ui.uiName();
  _targetName = targetUIName;
  _cfg = std::move(setting);
  _pos = pos;
  _startFunc = std::move(startFunc);
  _stopFunc = std::move(stopFunc);
  _isBySys = isBySys;
  if (!IsUseable()) _state = UIEffectState::Loading;
  // _ClearTarget removes both of these again, so the two lists must match.
  ui.onOpened.Add({this, &UIEffect::_PlayWaitingAnim});
  ui.onOrderChanged.Add({this, &UIEffect::UpdateEffectSort});
}

void UIEffect::SetEffectObj(SceneObject& instance, BundleRef bundle) {
  instance.SetActive(false);
  instance.MakePersistent();
  _effectRT = instance.MakeRect();
  // _Appear sets scale and position but no rotation, so DoStop needs this to undo a SetRotation
  // before the instance is used again.
  _templateRotation = _effectRT->localRotation();
  _bundle = std::move(bundle);
}

void UIEffect::Play() {
  _state = UIEffectState::Playing;
  // The delay counts twice, and the rows' times are authored to that.
  _endTime = Time::time() + _cfg->time + 2 * _cfg->delayTime;
  if (_cfg->delayTime > 0) {
    // A replay during the delay must not leave two calls pending.
    Tween::Cancel(_tweenId);
    _tweenId = Tween::DelayedCall(_cfg->delayTime, {this, &UIEffect::_PlayEffect}).id();
  } else {
    _PlayEffect();
  }
}

bool UIEffect::Replay() {
  if (!IsUseable()) return false;
  _Hide();
  Play();
  return true;
}

// An effect that is still loading is only marked, and ResumeLoading can take the mark back. States
// other than these two stay as they are.
void UIEffect::SetStopState() {
  if (_state == UIEffectState::Loading) {
    _state = UIEffectState::WillRemove;
  } else if (_state == UIEffectState::Playing) {
    _state = UIEffectState::Stop;
  }
}

void UIEffect::ResumeLoading() {
  if (_state == UIEffectState::WillRemove) _state = UIEffectState::Loading;
}

Action UIEffect::DoStop(RectTransform* holder) {
  // Taken out before _ClearTarget empties it, and returned instead of called, so the caller can
  // run it once the effect is free and parked.
  Action stopFunc = std::move(_stopFunc);
  _state = UIEffectState::Free;
  _StopSound();
  _ClearTarget();
  _effectRT->SetParent(holder, Keep::LocalValues);
  _effectRT->SetLocalRotation(_templateRotation);
  _Hide();
  return stopFunc;
}

void UIEffect::DoDestroy(bool isLogout) {
  // A second call finds the state already set and does nothing.
  if (std::exchange(_state, UIEffectState::Destroy) == UIEffectState::Destroy) return;
  if (!isLogout) _StopSound();
  _ClearTarget();
  if (_effectRT) DestroyNow(_effectRT->object());
  // Also when the instance has gone with its window.
  _bundle.Reset();
}

void UIEffect::SetScale(float x, float y) {
  _setScale = Vector3{x, y, 0};
  _ApplyWaitingPose();
}

void UIEffect::SetRotation(float x, float y, float z) {
  _setRotation = Vector3{x, y, z};
  _ApplyWaitingPose();
}

void UIEffect::PlayAnim(std::string_view aniName) {
  _waitAniName = aniName;
  _PlayWaitingAnim();
}

void UIEffect::UpdateEffectSort() {
  if (!IsUseable() || !IsValidTarget()) return;
  if (_cfg->siblingIndex > 0) _effectRT->SetSiblingIndex(_cfg->siblingIndex);
  auto* group = _effectRT->object()->GetOrAddComponent<SortingGroup>();
  group->SetSortingLayerName(_targetUI->GetSortingLayer());
  // The clamp keeps the effect above its window and within the window's 10 orders: at window order
  // 100, an added 0 gives 102 and an added 20 gives 108.
  group->SetSortingOrder(_targetUI->GetSortingOrder() +
                         std::clamp(_cfg->addSortingOrder, kEffectMinOrder, UIDef::EffectMaxOrder));
}

void UIEffect::_PlayEffect() {
  // Zero means that no delay is pending. If the start function replays with a delay, the id is set
  // again and isDue turns false.
  _tweenId = 0;
  const auto isDue = [this] { return _state == UIEffectState::Playing && !_tweenId && IsUseable() && IsValidTarget(); };
  // A start function that replays its effect is not called again: the outer call shows the instance.
  if (_isInStartFunc || !isDue()) return;
  _isInStartFunc = true;
  // The function is copied, because a stop from inside it clears `_startFunc` while it runs. An
  // exception is caught, so that the flag below is reset.
  CatchAll<UIEffect>("startFunc", [this, startFunc = _startFunc] { startFunc(_effectRT.get()); });
  _isInStartFunc = false;
  // Asked again because the start function may have stopped the effect or lost its target.
  if (isDue()) _Appear();
}

void UIEffect::_Appear() {
  SceneObject& instance = *_effectRT->object();
  LayerUtility::SetLayer(&instance, _target->layer(), true);
  _effectRT->SetParent(_target->transform(), Keep::LocalValues);
  _effectRT->SetLocalScale(_cfg->scale);
  _effectRT->SetAnchoredPosition3D(_pos);
  // Set before _ApplyWaitingPose, which does nothing without it. The pose follows the configured
  // scale so that a requested one wins, and precedes activation so that the instance is not shown
  // without it.
  _hasAppeared = true;
  _ApplyWaitingPose();
  instance.SetActive(true);
  UpdateEffectSort();
  _soundEventId = SoundMgr::PlaySound(_cfg->audioId, true);
  _PlayWaitingAnim();
}

void UIEffect::_Hide() {
  // Poses and animations requested from now on wait for the next appearance.
  _hasAppeared = false;
  _effectRT->object()->SetActive(false);
}

void UIEffect::_ApplyWaitingPose() {
  if (!_hasAppeared || !IsUseable()) return;
  // Each request is used up once. On a replay _Appear restores the configured scale, while the
  // rotation stays.
  if (const auto rotation = std::exchange(_setRotation, {})) _effectRT->SetLocalEulerAngles(*rotation);
  if (const auto scale = std::exchange(_setScale, {})) _effectRT->SetLocalScale(*scale);
}

void UIEffect::_PlayWaitingAnim() {
  // The name is kept when a condition fails, so the window's `onOpened` can try again.
  if (_waitAniName.empty() || !_hasAppeared || !IsUseable() || !IsValidTarget() || !_targetUI->IsActive()) return;
  const std::string aniName = std::exchange(_waitAniName, {});
  if (auto* animator = _effectRT->object()->GetComponent<Animator>()) {
    // The state is addressed with its layer: "Idle" on a layer named "Base" becomes "Base.Idle".
    animator->Play(Format("{0}.{1}", animator->LayerName(0), aniName));
  } else {
    Log::Err<UIEffect>("Animator is not found, id = {0}", effectId());
  }
}

void UIEffect::_StopSound() { SoundMgr::StopSound(std::exchange(_soundEventId, 0)); }

void UIEffect::_ClearTarget() {
  if (UIBase* ui = std::exchange(_targetUI, nullptr).get()) {
    ui->onOpened.Remove({this, &UIEffect::_PlayWaitingAnim});
    ui->onOrderChanged.Remove({this, &UIEffect::UpdateEffectSort});
  }
  // A delayed call left pending would run _PlayEffect on an effect that has been given up.
  Tween::Cancel(std::exchange(_tweenId, 0));
  _target = nullptr;
  _startFunc = nullptr;
  _stopFunc = nullptr;
  _waitAniName.clear();
  _setScale.reset();
  _setRotation.reset();
}

}  // namespace vostrel
