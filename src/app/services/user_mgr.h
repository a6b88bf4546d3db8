#pragma once

#include "engine/base/weak.h"

namespace vostrel {

class EntityAvatar;

/// Holds the local player's avatar.
class UserMgr {
 public:
  /// Tells whether an avatar is dead or marked destroyed.
  using DeathCheck = bool (*)(const EntityAvatar& avatar);

  static void Init() {}

  /// Null before the first avatar and once it has gone.
  static EntityAvatar* user() { return _user.get(); }
  static void SetUser(Weak<EntityAvatar> user, DeathCheck isDead) {
    _user = user;
    _isDead = isDead;
  }

  /// True without an avatar too.
  static bool IsAvatarDead() { return !_user || _isDead(*_user); }

 private:
  static inline Weak<EntityAvatar> _user;
  static inline DeathCheck _isDead = nullptr;
};

}  // namespace vostrel
