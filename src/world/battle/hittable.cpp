#include "world/battle/hittable.h"

#include "world/battle/skill.h"
#include "world/entity/attacked_target.h"

namespace vostrel {

void ForEachHittable(const ISkill& skill, const IRange& range, const Delegate<bool(Entity&)>& visit) {
  for (const GameComponent<Entity>* component : AttackedTarget::all()) {
    const auto& target = static_cast<const AttackedTarget&>(*component);
    if (skill.IsCanAttack(*target.entity()) && range.IsOverlaps(target.range()) && !visit(*target.entity())) return;
  }
}

}  // namespace vostrel
