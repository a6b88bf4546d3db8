#pragma once

#include "engine/base/delegate.h"

namespace vostrel {

class Entity;
class IRange;
class ISkill;

/// Visits, in the registry's order, the hittable entities that `skill` may attack and whose bodies overlap `range`,
/// until `visit` answers false. It must not add, kill, move or remove entities.
void ForEachHittable(const ISkill& skill, const IRange& range, const Delegate<bool(Entity&)>& visit);

}  // namespace vostrel
