#pragma once

#include "engine/base/delegate.h"

namespace vostrel {

/// While one of these lives, no action, action set, cast agent or actor goes back to its pool: those that end or unload
/// meanwhile wait for the outermost walk to end. The runtime holds one around every call into an action. An action
/// that a timer or a projectile enters makes its own before it calls out.
class [[nodiscard]] ActionWalk {
 public:
  ActionWalk();
  ~ActionWalk();
  ActionWalk(const ActionWalk&) = delete;
  ActionWalk& operator=(const ActionWalk&) = delete;

  /// Runs `release` when the outermost walk ends.
  void Defer(Action release) const;
  /// Room for `count` releases waiting at once.
  static void Reserve(size_t count);
};

}  // namespace vostrel
