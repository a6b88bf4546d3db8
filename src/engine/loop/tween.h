#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>

#include "engine/base/delegate.h"
#include "engine/loop/easing.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace vostrel {

class Component;
class KeyframeCurve;
class RectTransform;
class SceneObject;
class Transform;

enum class TweenLoop { Once, Restart, PingPong };

/// Changes a value over scaled time. The static functions start a tween, and the setters shape it before its first
/// tick:
///
///     _tweenId = Tween::Scale(transform, size, 0.2f).SetEase(Ease::OutBack).OnComplete({this, &Toast::Stay}).id();
///
/// No callback runs inside these calls. The start value is read when the delay ends and the last update is exactly the
/// target. A tween whose component or target object is gone is dropped without a call.
class Tween {
  template <auto kGet, class C>
  using ValueOf = std::remove_cvref_t<std::invoke_result_t<decltype(kGet), C&>>;

 public:
  /// How a tween reads and writes a component's property of up to four floats.
  struct Accessor {
    Vector4 (*get)(Component&) = nullptr;
    void (*set)(Component&, Vector4) = nullptr;
  };

  /// Any float, vector or colour of a component: `Tween::To<&Image::fillAmount, &Image::SetFillAmount>(image, 1, 2)`.
  template <auto kGet, auto kSet, class C>
  static Tween To(C* component, ValueOf<kGet, C> to, float seconds) {
    const Accessor accessor{[](Component& target) { return _Pack(std::invoke(kGet, static_cast<C&>(target))); },
                            [](Component& target, Vector4 value) {
                              std::invoke(kSet, static_cast<C&>(target), _Unpack<ValueOf<kGet, C>>(value));
                            }};
    return _Start(component, accessor, _Pack(to), seconds);
  }

  /// The world position.
  static Tween Move(Transform* transform, Vector3 to, float seconds);
  /// The anchored position, or one axis of it.
  static Tween MoveAnchored(RectTransform* rect, Vector3 to, float seconds);
  static Tween MoveAnchoredX(RectTransform* rect, float to, float seconds);
  static Tween MoveAnchoredY(RectTransform* rect, float to, float seconds);
  static Tween Scale(Transform* transform, Vector3 to, float seconds);
  /// The local Euler angles, each on its own, so 0 to 360 is a full turn. Angles read back within [0, 360): give any
  /// other start with `SetFrom`.
  static Tween Rotate(Transform* transform, Vector3 to, float seconds);

  /// Hands a number to `onUpdate` at every tick. It is dropped once the callback's owner is gone.
  static Tween Value(float from, float to, float seconds, Delegate<void(float)> onUpdate);
  static Tween DelayedCall(float seconds, Action onComplete);

  /// Calls nothing and leaves the value as it is. 0, or the id of a tween that has ended, does nothing.
  static void Cancel(int id);
  /// Cancels the tweens of the object's components and those whose target it is.
  static void CancelAll(const SceneObject* target);
  static bool IsRunning(int id);
  /// Makes spare tweens until `count` wait, with room in the lists for as many to run at once besides those that run
  /// now, so that as many started together need no memory.
  static void Reserve(size_t count);

  /// Never 0 and never used again.
  int id() const { return _id; }

  Tween SetEase(Ease ease, float overshoot = 1, float period = 0.3f) const;
  /// Eases by the curve's value at the ratio of time passed; linearly if it has no keys.
  Tween SetCurve(const KeyframeCurve& curve) const;
  Tween SetDelay(float seconds) const;
  /// `count` is in round trips for a ping-pong. With 0 or less the loop is endless and never completes.
  Tween SetLoop(TweenLoop loop, int count = 0) const;
  /// Starts from this value in place of the property's own.
  Tween SetFrom(Vector3 from) const;
  /// Ties a value tween or a delayed call to the life of an object.
  Tween SetTarget(SceneObject* target) const;
  Tween OnComplete(Action onComplete) const;

 private:
  explicit Tween(int id) : _id(id) {}
  static Tween _Start(Component* component, Accessor accessor, Vector4 to, float seconds);

  static Vector4 _Pack(float value) { return {value}; }
  static Vector4 _Pack(Vector2 value) { return {value.x, value.y}; }
  static Vector4 _Pack(Vector3 value) { return {value.x, value.y, value.z}; }
  static Vector4 _Pack(Color value) { return {value.r, value.g, value.b, value.a}; }

  template <class T>
  static T _Unpack(Vector4 value) {
    T result;
    __builtin_memcpy(static_cast<void*>(&result), &value, sizeof(T));
    return result;
  }

  int _id;
};

}  // namespace vostrel
