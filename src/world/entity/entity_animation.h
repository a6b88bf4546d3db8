#pragma once

#include <string_view>

#include "world/actor/battle_actor.h"
#include "world/entity/entity_component.h"

namespace vostrel {

/// Plays animations on the entity's actor.
class EntityAnimation final : public EntityComponent {
 public:
  bool PlayAnim(std::string_view name) { return _actorRef->PlayAnim(name, 1, 0); }
};

}  // namespace vostrel
