#pragma once

#include "engine/math/vector.h"

namespace vostrel {

/// The size in pixels of the picture that the player sees. It is 750 x 1334 until the host says otherwise.
class Screen {
 public:
  static int width();
  static int height();
  static Vector2 size();

  /// A side below 1 counts as 1, so that a collapsed window leaves no division by zero behind.
  static void SetSize(int width, int height);
};

}  // namespace vostrel
