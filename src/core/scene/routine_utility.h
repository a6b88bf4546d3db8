#pragma once

#include <utility>

#include "core/scene/singleton_behaviour.h"
#include "engine/loop/routine.h"

namespace vostrel {

/// The persistent host of routines whose owners are not components. Such a routine outlives the object that started it,
/// so an owner that is recycled or destroyed kills its own.
class RoutineUtility : public SingletonBehaviour<RoutineUtility> {
 public:
  static constexpr EndOfFrame waitForEndOfFrame{};
  static constexpr FixedStep waitForFixedUpdate{};
  static constexpr Seconds waitForSeconds_1{1};
  static constexpr Seconds waitForSeconds_0_5{0.5f};

  static RoutineHandle RunRoutine(Routine routine) { return StartRoutine(&Instance(), std::move(routine)); }
  /// An empty handle, or that of a routine that has ended, is ignored.
  static void KillRoutine(RoutineHandle handle) { StopRoutine(handle); }
};

}  // namespace vostrel
