#pragma once

#include <optional>
#include <span>
#include <vector>

#include "world/battle/skill.h"
#include "world/entity/entity_component.h"

namespace vostrel {

/// The skills of a fighting entity. An id without a row is left out, and of equal ids the first stays.
class EntitySkillMgr final : public EntityComponent {
 public:
  // Room for a normal attack and a few skills, kept across the component's uses.
  EntitySkillMgr() { _skills.reserve(4); }
  void Initialize(int hashCode, Entity* entity) override;
  void OnReuse() override;

  /// The active skills, highest weight first, then the normal attack.
  std::span<const Pooled<ISkill>> skills() const { return _skills; }
  /// Null when the entity has no such skill.
  ISkill* TryGetSkill(int skillId) const;
  /// `target` may be null.
  bool TryCastSkill(int skillId, Entity* target);
  /// The cast that a hit of the entity's asks for, unless `kMostSetsForAHit` sets already play on it.
  bool TryCastForAHit(int skillId);

  /// A hit's skill without a cooldown whose sets do not end each other, and whose hits cast it again, would double
  /// its sets every few frames: the packing tool refuses such a loop, and this holds one that gets through.
  static constexpr size_t kMostSetsForAHit = 100;

  /// Limits the casts still to come, of all skills together.
  void SetTotalSkillTimes(int times) { _remainTimes = times; }
  bool IsRemainSkillTimes() const { return !_remainTimes || *_remainTimes > 0; }

 private:
  template <class Skill>
  void _AddSkill(int skillId);

  std::vector<Pooled<ISkill>> _skills;
  std::optional<int> _remainTimes;
  /// The refusal of a hit's cast has its line, once in the entity's life.
  bool _isHitCastRefusalTold = false;
};

}  // namespace vostrel
