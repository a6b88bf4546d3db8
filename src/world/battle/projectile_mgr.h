#pragma once

#include <cstddef>

namespace vostrel {

class IProjectile;
class IShooter;

/// Makes, keeps and drives the live projectiles.
class ProjectileMgr {
 public:
  /// A projectile of the ammunition row `id`, not yet started. Null when a row or its object is missing.
  static IProjectile* CreateProjectile(IShooter& shooter, int id, int skillId);
  /// Takes it away without traps or a callback. An unknown id is ignored.
  static void RemoveProjectile(int uniqueId);
  /// Oldest first. One that is made meanwhile waits for the next update.
  static void Update(float deltaTime);
  /// Room for `count` projectiles in flight at once.
  static void Reserve(size_t count);
};

}  // namespace vostrel
