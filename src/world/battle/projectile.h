#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/entity/transform_ref.h"
#include "core/pools/pooled.h"
#include "engine/base/delegate.h"
#include "engine/base/weak.h"
#include "world/battle/range.h"

namespace vostrel {

class Entity;
class GObject;
struct AmmoCfg;

/// Whoever fired a projectile. It removes its projectiles before it goes.
class IShooter {
 public:
  /// The life that a `Weak<IShooter>` follows: the shooter's own, as its `Tracked` base gives it.
  virtual LifeToken life() const = 0;
  /// The entity that shoots.
  virtual int rid() const = 0;
  virtual Vector3 eulerAngles() const = 0;
  virtual void OnHitTarget(Entity& target) = 0;

 protected:
  ~IShooter() = default;
};

/// A visible object that hits what its box touches. `ProjectileMgr` makes one; its shooter places and starts it.
class IProjectile : public TransformRef, public Tracked {
 public:
  using OnProjectileComplete = Delegate<void(IProjectile&)>;

  // Room for the hits of a usual flight, kept across the projectile's uses.
  IProjectile() { _hitTimesInfo.reserve(4); }

  void Init(IShooter& shooter, GObject& go, std::shared_ptr<const AmmoCfg> cfg, int skillId);
  void OnReuse() override;

  int uniqueId() const { return _uniqueId; }
  int skillId() const { return _skillId; }
  /// Null once the shooter has gone.
  IShooter* shooter() const { return _shooter.get(); }
  const AmmoCfg& cfg() const { return *_cfg; }
  /// It lies behind the projectile's point.
  const IRange& range() const { return *_range; }

  /// To the projectile's right, up and forward.
  void SetPosByOffset(Vector3 offset);
  void SetRight(Vector3 right);
  /// Turns it further.
  void RotateTo(float x, float y, float z) { SetRotation(rotation() * Quaternion::Euler({x, y, z})); }
  /// Where a ballistic flight ends. The other kinds ignore it.
  virtual void SetTargetPos(Vector3 /*position*/) {}
  void SetSorting(std::string_view layer, int order);
  /// Called when it ends by itself, not when it is removed.
  void SetOnComplete(OnProjectileComplete onComplete) { _onComplete = std::move(onComplete); }

  /// A second call does nothing.
  void Start();
  /// Moves and attacks, between the start and the end.
  void Update(float deltaTime);
  /// Ends it without traps or a callback.
  void Stop() { _isEnd = true; }

  /// -1 without a limit.
  int GetRemainHitTimes() const;
  /// Whether its box touches the target's body. False once the target has had all the hits that one target gets.
  bool OnHitCheck(const Entity& target) const;
  void OnHitTarget(Entity& target);

 protected:
  /// Runs at the start, once the projectile is placed.
  virtual void PrepareMotion() = 0;
  /// False when the flight is over.
  virtual bool DoExecute(float deltaTime) = 0;
  /// Whether to attack in this frame.
  virtual bool TryAtk() { return true; }

 private:
  struct HitCount {
    int rid;
    int hits;
  };

  void _DoAttack();
  void _OnComplete();
  void _LeaveTrap(int trapId);

  int _uniqueId = 0;
  int _skillId = 0;
  bool _isStart = false;
  bool _isEnd = false;
  int _hitedTimes = 0;
  Weak<IShooter> _shooter;
  Weak<GObject> _go;
  std::shared_ptr<const AmmoCfg> _cfg;
  Pooled<SquareRange> _range;
  OnProjectileComplete _onComplete;
  std::vector<HitCount> _hitTimesInfo;
};

}  // namespace vostrel
