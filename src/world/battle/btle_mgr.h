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

  /// Tops up the freed scene objects that wait for the roots of the fight's bodies to come, after instances made
  /// ahead have drawn on them.
  static void KeepSpareObjects();

  /// The parent of every actor that is made without one.
  static Transform* root();
};

}  // namespace vostrel
