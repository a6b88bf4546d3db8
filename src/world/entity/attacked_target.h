#pragma once

#include <span>

#include "world/actor/battle_actor.h"
#include "world/battle/entity_range_mgr.h"
#include "world/entity/entity_component.h"

namespace vostrel {

/// An entity can be hit for as long as this component of it is registered.
class AttackedTarget final : public EntityComponent {
 public:
  /// Every registered one, each an `AttackedTarget`. A death or a removal moves the last into the gap and a creation
  /// may move them all, so pick the targets first and hit them afterwards.
  static std::span<GameComponent<Entity>* const> all() {
    const auto* list = ComponentRegistry<Entity>::GetComponents<AttackedTarget>();
    if (!list) return {};
    return *list;
  }

  int rid() const { return _entity->rid(); }
  Vector3 position() const { return _actorRef->position(); }
  float height() const { return _dbaseRef->height; }
  float radius() const { return _dbaseRef->radius; }
  const SquareRange& range() const { return _entity->rangeMgr()->range(); }

  void Initialize(int hashCode, Entity* e) override {
    EntityComponent::Initialize(hashCode, e);
    RegisterComponent();
  }
  void OnDead() override { UnRegisterComponent(); }
  void OnRevive() override { RegisterComponent(); }
};

}  // namespace vostrel
