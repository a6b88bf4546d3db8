#pragma once

#include "engine/scene/component.h"

namespace vostrel {

/// Relays a virtual joystick to the scripts as events. Their angle is in degrees from straight up towards the right.
class ETouch : public Component {
 public:
  void _OnMoveStart(float x, float y);
  void _OnMove(float x, float y);
  void _OnMoveEnd();
};

}  // namespace vostrel
