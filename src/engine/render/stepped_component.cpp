/*
 * Registers one shared animation hook when the first component is enabled; the hook then steps the
 * components on the roster, which they leave when disabled.
 */
#include "engine/render/stepped_component.h"

#include "engine/loop/frame.h"
#include "engine/loop/time.h"

namespace vostrel {

void SteppedComponent::OnEnable() {
  static bool hooked = false;
  if (!std::exchange(hooked, true)) AddFrameHook(FramePhase::Animation, StepAll);
  SetOnRoster(true);
}

void SteppedComponent::StepAll() {
  ForEachOnRoster([](SteppedComponent& component) { component.Step(Time::deltaTime()); });
}

}  // namespace vostrel
