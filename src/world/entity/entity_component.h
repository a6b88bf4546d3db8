#pragma once

#include "core/entity/game_component.h"
#include "world/entity/entity.h"

namespace vostrel {

/// The base of an entity's pooled components. An override of `Initialize` or `OnReuse` calls this class's.
///
/// A component goes back to its pool the moment that its entity is removed, even in the middle of one of its own calls.
/// Its timers, tweens and handles end with that. After calling out it checks a `Weak` to itself before it touches a
/// field.
class EntityComponent : public GameComponent<Entity>, public Tracked {
 public:
  void Initialize(int hashCode, Entity* e) override {
    GameComponent::Initialize(hashCode, e);
    _dbaseRef = &e->dbase();
    _actorRef = e->actor();
  }
  /// The entity's record and actor are still there; its slots are empty already.
  void OnRecycle() override { ObjPool::Reuse(this); }
  void OnReuse() override {
    GameComponent::OnReuse();
    _dbaseRef = nullptr;
    _actorRef = nullptr;
  }

  virtual void OnDead() {}
  virtual void OnRevive() {}

 protected:
  EntityDbase* _dbaseRef = nullptr;
  BattleActor* _actorRef = nullptr;
};

}  // namespace vostrel
