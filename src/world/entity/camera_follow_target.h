/*
 * Gives the camera manager an entity's x position and speed, read afresh at each request, from
 * initialization until death or reuse.
 */
#pragma once

#include "app/services/camera_mgr.h"
#include "world/actor/battle_actor.h"
#include "world/entity/entity_component.h"

namespace vostrel {

/// Has the main camera follow the entity until it dies.
class CameraFollowTarget final : public EntityComponent, public ICamTarget {
 public:
  float camTargetXPos() const override { return _actorRef->position().x; }
  float camTargetSpeed() const override { return _dbaseRef->speed; }

  void Initialize(int hashCode, Entity* e) override {
    EntityComponent::Initialize(hashCode, e);
    CameraMgr::SetCamFollowTarget(this);
  }
  void OnDead() override { CameraMgr::RemoveCamFollowTarget(this); }
  void OnReuse() override {
    // Covers an entity that goes without dying; after a death it is a second removal of the same
    // target.
    CameraMgr::RemoveCamFollowTarget(this);
    EntityComponent::OnReuse();
  }
};

}  // namespace vostrel
