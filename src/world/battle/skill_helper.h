#pragma once

#include <vector>

namespace vostrel {

class Entity;

enum class SkillSelectType { Nearest, SubType, AttackType, MaxHp, MinHp, Building };

/// Chooses among candidates that have already passed a skill's rules. `val` is the subtype or attack type that those
/// two strategies prefer. An unknown type counts as `Nearest`, and sorting keeps equals in their order.
class SkillHelper {
 public:
  /// Null for an empty list. `Nearest` chooses `src` only when there is nobody else.
  static Entity* SelectSkillTarget(const Entity& src, SkillSelectType type, int val,
                                   const std::vector<Entity*>& targets);
  /// Cuts a longer list down to its best `maxNum`, best first. A `maxNum` of 0 or less is no limit.
  static void SelectSkillTargets(const Entity& src, SkillSelectType type, int val, int maxNum,
                                 std::vector<Entity*>& targets);
};

}  // namespace vostrel
