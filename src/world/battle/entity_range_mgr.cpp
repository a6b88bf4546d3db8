/*
 * Builds an entity's centred body square and its circle of sight from its actor and data; range()
 * and viewRange() dereference them, so they need Initialize first.
 */
#include "world/battle/entity_range_mgr.h"

#include "world/actor/battle_actor.h"
#include "world/entity/entity_dbase.h"

namespace vostrel {

void EntityRangeMgr::Initialize(int hashCode, Entity* entity) {
  EntityComponent::Initialize(hashCode, entity);
  _range = _actorRef->CreateSquareRange(_dbaseRef->radius, _dbaseRef->height, SquareAlignType::Center);
  _viewRange = _actorRef->CreateCircleRange(_dbaseRef->viewRange);
}

void EntityRangeMgr::OnReuse() {
  _range = nullptr;
  _viewRange = nullptr;
  EntityComponent::OnReuse();
}

}  // namespace vostrel
