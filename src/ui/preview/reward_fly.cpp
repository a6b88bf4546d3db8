/*
 * Flies one icon by chained tweens: the pop-up and the fade start together, the end of the fade
 * starts the move, and the end of the move lands it. A missing template, a lost object and a
 * forced stop land it through the same _OnComplete, so the owner hears of each flight once.
 */
#include "ui/preview/reward_fly.h"

#include <utility>

#include "config/tables/window_tables.h"
#include "engine/canvas/graphic.h"
#include "engine/loop/random.h"
#include "engine/loop/tween.h"
#include "res/pools/assets_pool.h"
#include "ui/base/ui_ani_def.h"
#include "ui/windows/ui_layer_mgr.h"

namespace vostrel {
namespace {

constexpr float kScatter = 50;
constexpr float kTiltDegrees = 20;

float Within(float limit) { return Random::Range(-limit, limit); }

/// A template without a graphic waits as long as one with it.
Tween FadeIn(SceneObject& icon, float seconds) {
  auto* graphic = icon.GetComponent<Graphic>();
  return graphic ? TweenAlpha(*graphic, 1, seconds) : Tween::DelayedCall(seconds, nullptr);
}

}  // namespace

void RewardFly::OnPlay(int fxId, Vector3 from, Vector3 to, float flyTime, Delegate<void(RewardFly&)> onComplete) {
  _isPlaying = true;
  // Set before the template is looked up, since a missing one reports through the callback at
  // once.
  _resId = fxId;
  _onComplete = std::move(onComplete);
  const auto row = UIFxCfgMgr::GetById(fxId);
  GObject* icon = row ? AssetsPool::GetObject(row->assetPath, row->assetName) : nullptr;
  if (!icon) return _OnComplete();

  _flyObject = icon;
  RectTransform* rect = icon->AddRectTransform();
  UILayerMgr::AddChild(UILayerType::Info, rect, false);
  rect->SetLocalPosition(from + Vector3{Within(kScatter), Within(kScatter), 0});
  rect->SetLocalScale(Vector3::kZero);
  rect->SetEulerAngles({0, 0, Within(kTiltDegrees)});
  icon->SetActive(true);

  _tweenScaleId = Tween::Scale(rect, row->scale, Random::Range(0.3f, 1.0f)).SetEase(Ease::InBounce).id();
  // The move waits for the fade alone. A fade of 0.1 s and a move of 0.4 s end before a pop-up of
  // 1.0 s.
  const Action fly{this, [this, to, flyTime] { _Fly(to, flyTime); }};
  _tweenAlphaId = FadeIn(*icon->object(), Random::Range(0.1f, 1.0f)).OnComplete(fly).id();
}

void RewardFly::_Fly(Vector3 to, float flyTime) {
  // The object is held weakly and may vanish during the fade; landing here still gives the owner
  // its callback.
  if (!_flyObject) return _OnComplete();
  _tweenMoveId = Tween::MoveAnchored(_flyObject->rectTransform(), to, flyTime + Random::Range(0.1f, 0.5f))
                     .SetEase(Ease::InBack)
                     .OnComplete({this, &RewardFly::_OnComplete})
                     .id();
}

void RewardFly::OnStop() {
  if (_isPlaying) _OnComplete();
}

void RewardFly::_OnComplete() {
  // Cleared first, so the callback already sees this icon as idle.
  _isPlaying = false;
  // The pop-up can outlast a short flight.
  for (int* id : {&_tweenMoveId, &_tweenScaleId, &_tweenAlphaId}) Tween::Cancel(std::exchange(*id, 0));
  if (_flyObject) _flyObject->Recycle();
  // Taken out before the call, so a callback that starts a new flight here keeps the delegate it
  // sets.
  std::exchange(_onComplete, nullptr)(*this);
}

}  // namespace vostrel
