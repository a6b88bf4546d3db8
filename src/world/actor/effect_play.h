#pragma once

#include <cstdint>
#include <memory>

#include "core/pools/obj_pool.h"
#include "engine/base/delegate.h"
#include "engine/math/vector.h"

namespace vostrel {

class GObject;
class Transform;
struct EffectCfg;

/// Null after an error line.
std::shared_ptr<const EffectCfg> FindEffectCfg(int fxId);
/// Where the effect stands from the feet of an actor of that height: over its head, and a little in front of it.
Vector3 EffectOffset(const EffectCfg& cfg, float actorHeight);

/// What actor effects and scene effects share: one play of an effect row on a pooled instance. The object serves one
/// play after another, and a handle to it, like the play's unique id, is good for one.
class EffectPlay : public IReusableObj, public Tracked {
 public:
  /// 0 while idle.
  int uniqueId() const { return _uniqueId; }
  /// Its row; 0 while idle.
  int fxId() const;
  bool isLoading() const { return _isLoading; }
  bool isLoaded() const { return _isLoaded; }
  /// Whether it has been shown for the row's time, by the client clock. A looping one never has.
  bool isDone() const;
  /// Null until the instance has arrived.
  GObject* go() const { return _fxGo.get(); }

  /// Gives the instance back, now or when it arrives, and calls nothing. The timers that it owns end with it.
  virtual void Stop();
  void OnReuse() override { Stop(); }

 protected:
  /// Begins a play under a new unique id.
  void Begin(std::shared_ptr<const EffectCfg> cfg);
  bool isLoop() const;
  /// The instance may arrive, or the play complete, before this returns.
  void RequestInstance(bool isAsync);
  /// The instance hangs at `_pos` under `_parent` with the row's scale, and is about to be activated.
  virtual void OnFxGOLoaded(GObject& go) = 0;
  /// Calls the completion callback and stops.
  void Complete();

  std::shared_ptr<const EffectCfg> _fxCfg;
  bool _isLoading = false;
  Vector3 _pos;
  Vector3 _eulerAngles;
  Weak<Transform> _parent;
  Action _onComplete;

 private:
  void _OnFxLoaded(GObject* go);

  int _uniqueId = 0;
  bool _isLoaded = false;
  int64_t _endTime = 0;
  Weak<GObject> _fxGo;
};

}  // namespace vostrel
