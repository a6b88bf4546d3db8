/*
 * Runs all tweens from one frame hook. The static functions add a TweenState and return a handle
 * that holds only its id; the setters look the state up by that id and change it. Each tick drops
 * tweens whose target is gone, advances the others and then sweeps out the ended ones for reuse.
 * Ending or cancelling only sets a flag, so a state outlives any callback of its own that is
 * running.
 */
#include "engine/loop/tween.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/base/engine_log.h"
#include "engine/base/immortal.h"
#include "engine/loop/frame.h"
#include "engine/loop/keyframe_curve.h"
#include "engine/loop/time.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"

namespace vostrel {
namespace {

struct TweenState {
  // An empty weak reference alone cannot tell "never set" from "gone". So `accessor.set` marks a
  // tween of a component, and `hasTarget` one that SetTarget has tied to an object.
  bool HasLostItsTarget() const { return (accessor.set ? !component : !onUpdate) || (hasTarget && !target); }

  /// How many times it runs from one end to the other; infinite for an endless loop.
  double Passes() const {
    if (loop == TweenLoop::Once) return 1;
    // A ping-pong counts there and back as two, so 3 round trips are 6 passes.
    return loopCount > 0 ? loopCount * (loop == TweenLoop::PingPong ? 2.0 : 1.0) : INFINITY;
  }

  Vector4 ValueAfter(double passes) const {
    // Folds the passes into 0..1. After 1.25 passes a ping-pong is on its way back at 0.75, while
    // a restarting loop is at 0.25 again.
    const double within = loop == TweenLoop::PingPong ? 1 - std::abs(std::fmod(passes, 2) - 1) : std::fmod(passes, 1);
    const auto ratio = static_cast<float>(within);
    return LerpUnclamped(from, to, curve.empty() ? EaseFactor(ease, ratio, overshoot, period) : curve.Evaluate(ratio));
  }

  Vector4 FinalValue() const { return loop == TweenLoop::PingPong || ReturnsToStart(ease) ? from : to; }

  void Write(Vector4 value) const {
    if (accessor.set) {
      accessor.set(*component, value);
    } else {
      onUpdate(value.x);
    }
  }

  void Advance(float deltaTime) {
    elapsed += deltaTime;
    const double running = elapsed - delay;
    // `elapsed` includes the delay, so a negative value means that the delay still runs.
    if (running < -kTimeTolerance) return;
    // Read once, and only now, so that changes made to the property during the delay count. Value
    // tweens have no getter and come with `hasFrom` set.
    if (!std::exchange(hasFrom, true)) from = accessor.get(*component);
    // The test of the duration comes first: a tween without length ends at its first tick, even in
    // an endless loop, where infinity times 0 would compare as false.
    const bool isLast = !(duration > 0) || running + kTimeTolerance >= Passes() * duration;
    // The tolerance can let `running` be a hair below 0, which must not become a negative ratio.
    Guarded([&] { Write(isLast ? FinalValue() : ValueAfter(std::max(running, 0.0) / duration)); });
    // The write may have cancelled this tween or destroyed its target, and then the completion is
    // not called. Setting `ended` first also means that the tween no longer counts as running
    // inside its own completion.
    if (!isLast || std::exchange(ended, true) || HasLostItsTarget()) return;
    Guarded(onComplete);
  }

  int id = 0;
  bool ended = false;
  bool hasFrom = false;
  bool hasTarget = false;
  double elapsed = 0;
  float delay = 0;
  float duration = 0;
  Vector4 from;
  Vector4 to;
  TweenLoop loop = TweenLoop::Once;
  int loopCount = 0;
  Ease ease = Ease::Linear;
  float overshoot = 1;
  float period = 0.3f;
  KeyframeCurve curve;
  Tween::Accessor accessor;
  Weak<Component> component;
  Weak<SceneObject> target;
  Delegate<void(float)> onUpdate;
  Action onComplete;
};

/// Every tween, by rising id. One that ends keeps its place and its callbacks until the tick is over, since they may be
/// the code that is running.
class Tweens {
 public:
  Tweens() {
    AddFrameHook(FramePhase::Tweens, [] { Immortal<Tweens>()._Tick(Time::deltaTime()); });
  }

  TweenState& Add(float seconds) {
    if (_spare.empty()) _spare.push_back(std::make_unique<TweenState>());
    TweenState& tween = *_tweens.emplace_back(std::move(_spare.back()));
    _spare.pop_back();
    // Ids rise and new tweens go to the back, which keeps the list sorted for the search in Find.
    tween.id = ++_lastId;
    tween.duration = seconds;
    return tween;
  }

  void Reserve(size_t count) {
    _tweens.reserve(_tweens.size() + count);
    // A sweep can move every tween through both lists, so they get as much room as the running
    // ones have.
    _ended.reserve(_tweens.capacity());
    _spare.reserve(std::max(_spare.size(), _tweens.capacity()));
    while (_spare.size() < count) _spare.push_back(std::make_unique<TweenState>());
  }

  TweenState* Find(int id) const {
    const auto found = std::ranges::lower_bound(_tweens, id, {}, &TweenState::id);
    return found != _tweens.end() && (*found)->id == id && !(*found)->ended ? found->get() : nullptr;
  }

  void CancelAll(const SceneObject* target) const {
    // Null cancels nothing, though tweens without a target hold null too. `|=` keeps those that
    // have already ended as they are.
    for (const auto& tween : _tweens) tween->ended |= target && tween->target == target;
  }

 private:
  void _Tick(float deltaTime) {
    // What the callbacks start waits for the next tick.
    for (size_t i = 0, count = _tweens.size(); i < count; ++i) {
      // The state lives on the heap, so this reference holds when a callback adds tweens and the
      // list's storage moves.
      TweenState& tween = *_tweens[i];
      tween.ended |= tween.HasLostItsTarget();
      if (!tween.ended) tween.Advance(deltaTime);
    }
    _Sweep();
  }

  void _Sweep() {
    for (auto& tween : _tweens) {
      if (tween->ended) _ended.push_back(std::move(tween));
    }
    // The emptied places must go before any callback's captures are destroyed, since Find and
    // CancelAll look into every entry.
    std::erase(_tweens, nullptr);
    // Only now do the callbacks' captures die, as they may start and cancel tweens.
    for (auto& tween : _ended) {
      *tween = {};
      _spare.push_back(std::move(tween));
    }
    _ended.clear();
  }

  std::vector<std::unique_ptr<TweenState>> _tweens;
  std::vector<std::unique_ptr<TweenState>> _ended;
  std::vector<std::unique_ptr<TweenState>> _spare;
  int _lastId = 0;
};

Tween Shape(Tween handle, auto change) {
  // An ended or cancelled tween is not found, and the setter then does nothing.
  if (TweenState* tween = Immortal<Tweens>().Find(handle.id())) change(*tween);
  return handle;
}

template <int kAxis>
float AnchoredAxis(const RectTransform& rect) {
  return rect.anchoredPosition()[kAxis];
}

template <int kAxis>
void SetAnchoredAxis(RectTransform& rect, float value) {
  // Reads the position afresh at each write, so tweens of X and of Y can run on one rect together.
  Vector2 position = rect.anchoredPosition();
  position[kAxis] = value;
  rect.SetAnchoredPosition(position);
}

}  // namespace

Tween Tween::_Start(Component* component, Accessor accessor, Vector4 to, float seconds) {
  TweenState& tween = Immortal<Tweens>().Add(seconds);
  // A null component is accepted: the tween counts as lost and is dropped at the next tick.
  tween.component = component;
  // Lets CancelAll find the tween by its object. `hasTarget` stays false, as the component's own
  // life is what counts.
  if (component) tween.target = component->object();
  tween.accessor = accessor;
  tween.to = to;
  return Tween(tween.id);
}

Tween Tween::Move(Transform* transform, Vector3 to, float seconds) {
  return To<&Transform::position, &Transform::SetPosition>(transform, to, seconds);
}

Tween Tween::MoveAnchored(RectTransform* rect, Vector3 to, float seconds) {
  return To<&RectTransform::anchoredPosition3D, &RectTransform::SetAnchoredPosition3D>(rect, to, seconds);
}

Tween Tween::MoveAnchoredX(RectTransform* rect, float to, float seconds) {
  return To<AnchoredAxis<0>, SetAnchoredAxis<0>>(rect, to, seconds);
}

Tween Tween::MoveAnchoredY(RectTransform* rect, float to, float seconds) {
  return To<AnchoredAxis<1>, SetAnchoredAxis<1>>(rect, to, seconds);
}

Tween Tween::Scale(Transform* transform, Vector3 to, float seconds) {
  return To<&Transform::localScale, &Transform::SetLocalScale>(transform, to, seconds);
}

Tween Tween::Rotate(Transform* transform, Vector3 to, float seconds) {
  return To<&Transform::localEulerAngles, &Transform::SetLocalEulerAngles>(transform, to, seconds);
}

Tween Tween::Value(float from, float to, float seconds, Delegate<void(float)> onUpdate) {
  TweenState& tween = Immortal<Tweens>().Add(seconds);
  tween.from = _Pack(from);
  tween.to = _Pack(to);
  tween.hasFrom = true;
  tween.onUpdate = std::move(onUpdate);
  return Tween(tween.id);
}

Tween Tween::DelayedCall(float seconds, Action onComplete) {
  // The callback that does nothing is needed, since a value tween without one counts as lost and
  // would never complete.
  return Value(0, 0, seconds, [](float) {}).OnComplete(std::move(onComplete));
}

void Tween::Cancel(int id) {
  // Callbacks are freed by the next sweep, not here, as this may be called from one of them.
  if (TweenState* tween = Immortal<Tweens>().Find(id)) tween->ended = true;
}

void Tween::CancelAll(const SceneObject* target) { Immortal<Tweens>().CancelAll(target); }

void Tween::Reserve(size_t count) { Immortal<Tweens>().Reserve(count); }

bool Tween::IsRunning(int id) {
  const TweenState* tween = Immortal<Tweens>().Find(id);
  // A target may have gone since the last tick, before the tween was marked as ended.
  return tween && !tween->HasLostItsTarget();
}

Tween Tween::SetEase(Ease ease, float overshoot, float period) const {
  return Shape(*this, [&](TweenState& tween) {
    tween.ease = ease;
    tween.overshoot = overshoot;
    tween.period = period;
  });
}

Tween Tween::SetCurve(const KeyframeCurve& curve) const {
  // SetEase also puts overshoot and period back to their defaults. A curve with keys takes
  // precedence over the ease in ValueAfter.
  return Shape(SetEase(Ease::Curve), [&](TweenState& tween) { tween.curve = curve; });
}

Tween Tween::SetDelay(float seconds) const {
  return Shape(*this, [&](TweenState& tween) { tween.delay = std::max(0.0f, seconds); });
}

Tween Tween::SetLoop(TweenLoop loop, int count) const {
  return Shape(*this, [&](TweenState& tween) {
    tween.loop = loop;
    tween.loopCount = count;
  });
}

Tween Tween::SetFrom(Vector3 from) const {
  return Shape(*this, [&](TweenState& tween) {
    tween.from = _Pack(from);
    tween.hasFrom = true;
  });
}

Tween Tween::SetTarget(SceneObject* target) const {
  return Shape(*this, [&](TweenState& tween) {
    tween.target = target;
    // With the flag set, a null target counts as one that is gone, so the tween is dropped at the
    // next tick.
    tween.hasTarget = true;
  });
}

Tween Tween::OnComplete(Action onComplete) const {
  // Replaces an earlier completion; a tween holds one.
  return Shape(*this, [&](TweenState& tween) { tween.onComplete = std::move(onComplete); });
}

}  // namespace vostrel
