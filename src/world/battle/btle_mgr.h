#pragma once

namespace vostrel {

class Transform;

/// Starts the battle's services, answers `OnCreateActorCmd` and runs the battle's frame.
class BtleMgr {
 public:
  /// Once. Throws `DataError` for a malformed action-set file.
  static void InitBtle();
  /// Actors, cancelled action sets, scene effects and projectiles, in this order.
  static void Update(float deltaTime);
  /// Drops the scene effects, and the pools' sizes for the fight. Actors are left to their entities.
  static void Clear();

  /// How many instances of a model the fight's line-up may show at once, which the pool makes when the model is at
  /// hand; 0 for one that it does not show.
  static int usualModelCount(int modelId);
  /// How many instances of one effect template the fight's line-up may show at once, which the pool makes when the
  /// template is first shown; 0 before a fight.
  static int usualEffectCount();

  /// Has freed scene objects wait for the roots of the fight's bodies, and memory for the components that those
  /// bodies and the effects made ahead get when first shown; `effectsMade` more instances of effects have just been
  /// made ahead. Instances made ahead draw on the waiting objects, so whoever makes them calls this again.
  static void KeepSpareObjects(int effectsMade);

  /// The parent of every actor that is made without one.
  static Transform* root();
};

}  // namespace vostrel
