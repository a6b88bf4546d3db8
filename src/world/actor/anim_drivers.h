#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "world/actor/actor_entity.h"

namespace vostrel {

class Animator;

/// Animates a model through the animator on its root. A state plays on the first layer that has it.
class EngineAnim : public ActorEntity {
 public:
  bool PlayAnim(std::string_view aniName, float speed, float t) override;
  void SetAnimSpeed(float speed) override;
  bool IsPlayingAnim(std::string_view aniName) override;
  float GetCurrentNormalizedTime(int layer) const override;
  float GetAnimSpeed() const override;
  void SetAnimationEnabled(bool enabled) override;
  void OnReuse() override;

 protected:
  void OnEntityGoLoaded(GObject& go) override;

 private:
  /// -1 for a name that no layer has, with an error line once for each model.
  int _FindLayer(std::string_view aniName);

  Weak<Animator> _animator;
  std::vector<std::string> _missingAnims;
};

/// Skeletal 2D models are shown but not animated: this refuses every operation.
class SpineAnim : public ActorEntity {
 public:
  bool PlayAnim(std::string_view, float, float) override { return false; }
  void SetAnimSpeed(float) override {}
  bool IsPlayingAnim(std::string_view) override { return false; }
  float GetCurrentNormalizedTime(int) const override { return 0; }
  float GetAnimSpeed() const override { return 1; }
};

class ActorFbx final : public EngineAnim {};

class ActorSprite final : public EngineAnim {
 public:
  /// Makes everything under the actor's root one unit in the drawing order.
  void InitSorting(BattleActor& actor, std::string_view layer, int order) override;
};

class ActorSpine final : public SpineAnim {};

}  // namespace vostrel
