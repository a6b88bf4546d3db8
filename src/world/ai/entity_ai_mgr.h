#pragma once

#include <cstdint>
#include <memory>

#include "world/ai/ai_node.h"
#include "world/entity/entity_component.h"

namespace vostrel {

/// Lets an entity think: while active, it walks its behaviour tree ten times a second of the client's clock. It begins
/// inactive, and a death makes it so again.
class EntityAIMgr : public EntityComponent, public IAIProcessor {
 public:
  /// Milliseconds.
  static constexpr int AI_UPDATE_TIME = 100;

  bool isActive() const { return _isActive; }
  void Active();
  void Deactive();
  void SwitchDynamicAtkAI();
  void SwitchStaticAtkAI();

  /// Walks into reach of the nearest target of the first skill that is ready and has one.
  bool FindSkillTarget() override;
  /// Casts the first skill that is ready and has a target within its range.
  bool TryCastSkill() override;
  /// Once a second, steps aside from another body that stands on its spot.
  bool CheckPosition() override;
  bool IsMoveable() override { return _entity && !_entity->IsLockMove(); }
  bool IsImmovable() override { return _entity && _entity->IsLockMove(); }
  bool IsSkillsEnabled() override { return _entity && _entity->IsSkillsEnabled(); }

  void Initialize(int hashCode, Entity* e) override;
  void Update(float deltaTime) override;
  void OnDead() override { Deactive(); }
  void OnReuse() override;

 private:
  virtual void InitAI() { SwitchDynamicAtkAI(); }
  void _Approach(const Entity& target, float reach);
  const Entity* _FindBodyOnMySpot() const;

  bool _isActive = false;
  int64_t _checkPosTime = 0;
  int64_t _nextUpdateTime = 0;
  std::shared_ptr<const AIRoot> _aiRoot;
};

class EntityTrapAIMgr final : public EntityAIMgr {
  void InitAI() override { SwitchStaticAtkAI(); }
};

using EntityBuildingAIMgr = EntityTrapAIMgr;

}  // namespace vostrel
