#pragma once

#include "engine/render/roster.h"
#include "engine/scene/component.h"

namespace vostrel {

/// A component that the engine moves on by the frame's scaled time, after the tweens and before the late updates.
class SteppedComponent : public Component, public Rostered<SteppedComponent> {
 protected:
  void OnEnable() override;
  void OnDisable() override { SetOnRoster(false); }

  virtual void Step(float seconds) = 0;

 private:
  static void StepAll();
};

}  // namespace vostrel
