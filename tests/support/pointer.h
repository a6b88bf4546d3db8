#pragma once

// A finger on the screen. Each step feeds the input and runs the frames that deliver it.

#include "engine/math/vector.h"

namespace vostrel {

class RectTransform;

/// The screen point at the middle of a rectangle on a canvas.
Vector2 ScreenCentreOf(const RectTransform* rect);

void PressAt(Vector2 screenPoint, int fingerId = 0);
void MoveFingerTo(Vector2 screenPoint, int fingerId = 0);
void ReleaseAt(Vector2 screenPoint, int fingerId = 0);

/// Takes two frames.
void Tap(Vector2 screenPoint);
void Tap(const RectTransform* rect);

/// Presses, moves in equal steps of one frame each, and releases.
void Drag(Vector2 from, Vector2 to, int steps = 5);

}  // namespace vostrel
