#pragma once

#include <string>

#include "engine/loop/routine.h"
#include "world/entity/entity_component.h"

namespace vostrel {

/// What every kind of entity can do: die and leave the world, and change its looks.
class EntityMiscMgr final : public EntityComponent {
 public:
  /// Kills the entity after `time` milliseconds, paused ones too, in place of any earlier countdown. 0 or less does
  /// nothing.
  void CountdownToDeath(int time);

  void SwitchModel(int modelId);
  bool SwitchAppearance(int appearanceId);
  /// With `isSetDef`, the hero's own appearance for that place comes back if it has one.
  void RemoveAppearance(int appearanceId, bool isSetDef);
  /// Plays an effect on the ground below the entity.
  void ShowShadow(int fxId);

  void OnDead() override;
  void OnRevive() override { _StopDying(); }
  void OnRecycle() override;

 private:
  void _CancelCountdown();
  void _OnCountdownEnd();
  void _StopDying();
  Routine _Die(Vector3 attackerPos);
  void _PlayDeathEffect();

  int _dieTimerId = 0;
  RoutineHandle _dieRoutine;
  std::string _dieAst;
};

}  // namespace vostrel
