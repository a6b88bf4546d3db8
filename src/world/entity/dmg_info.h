#pragma once

#include <string>
#include <string_view>

#include "engine/math/vector.h"

namespace vostrel {

class Entity;

/// The last hit on an entity: fill it, then `DoDamage`. The death sequence reads the hit that killed.
class DmgInfo {
 public:
  static constexpr int kDamage = 1;
  static constexpr int kCure = 2;
  static constexpr int kKillSelf = 24;

  explicit DmgInfo(Entity& entity) : _entity(entity) {}

  int attacker() const { return _attacker; }
  /// Also notes where the attacker stands. One that has left the world stands where the target does.
  void SetAttacker(int rid);

  /// Applies the amount as damage or cure, unless the entity takes neither.
  void DoDamage();
  /// Kills the entity whatever protects it.
  void DoKillSelf();
  /// `dieAst`, or the usual name in place of an empty one.
  std::string_view deathSetName() const { return dieAst.empty() ? "Die" : std::string_view(dieAst); }
  void Clear();

  int dmgType = 0;
  int dmg = 0;
  int dmgId = 0;
  int dmgCfgType = kDamage;
  std::string dieAst;  ///< The action set of the death; empty for the usual one.
  Vector3 attackerPos;

 private:
  Entity& _entity;
  int _attacker = 0;
};

}  // namespace vostrel
