#pragma once

#include "engine/base/delegate.h"
#include "engine/base/weak.h"
#include "engine/math/vector.h"

namespace vostrel {

class GObject;

/// One flying icon: it pops up and fades in near its start, and then flies to its end.
class RewardFly final : public Tracked {
 public:
  bool isPlaying() const { return _isPlaying; }
  /// The effect id of its latest flight.
  int resId() const { return _resId; }

  /// `fxId` is a row of the UI effect table. Without that row or its template the icon lands before this returns.
  void OnPlay(int fxId, Vector3 from, Vector3 to, float flyTime, Delegate<void(RewardFly&)> onComplete);
  /// Lands it now, if it is playing.
  void OnStop();

  /// The request that it flies for.
  int groupId = 0;

 private:
  void _Fly(Vector3 to, float flyTime);
  void _OnComplete();

  int _resId = 0;
  bool _isPlaying = false;
  int _tweenMoveId = 0;
  int _tweenScaleId = 0;
  int _tweenAlphaId = 0;
  Weak<GObject> _flyObject;
  Delegate<void(RewardFly&)> _onComplete;
};

}  // namespace vostrel
