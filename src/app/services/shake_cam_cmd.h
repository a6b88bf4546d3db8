#pragma once

#include "core/entity/cmd.h"
#include "engine/math/vector.h"

namespace vostrel {

/// Asks for a shake of the main camera.
struct OnShakeCamCmd : SingletonCmd<OnShakeCamCmd> {
  Vector3 posShake;
  int shakeCount = 0;
  float shakeTime = 0;  ///< Seconds for each swing.
};

}  // namespace vostrel
