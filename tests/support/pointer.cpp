/*
 * Plays a finger by feeding one touch phase at a time and running a frame after it, so that each
 * phase is handled before the next. Rectangles are first turned into screen points.
 */
#include "support/pointer.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_pass.h"
#include "engine/canvas/input.h"
#include "support/frames.h"

namespace vostrel {
namespace {

void Feed(int fingerId, TouchPhase phase, Vector2 screenPoint) {
  Input::FeedTouch(fingerId, phase, screenPoint);
  RunFrames(1);
}

}  // namespace

Vector2 ScreenCentreOf(const RectTransform* rect) {
  const Canvas& root = Canvas::Around(rect)->root();
  const Vector3 world = rect->TransformPoint(WithZ(rect->rect().center()));
  // Subtracting the minimum counts from the root's lower left corner, and the factor scales canvas
  // units to the screen: local (0, 0) with a minimum of (-400, -300) and a factor of 2 gives (800,
  // 600).
  return (*WorldToLocalPlane(root.transform(), world.xy()) - root.rectTransform()->rect().min()) * root.scaleFactor();
}

void PressAt(Vector2 screenPoint, int fingerId) {
  // A player can only touch what has been drawn.
  CanvasPass::Run();
  Feed(fingerId, TouchPhase::Began, screenPoint);
}

void MoveFingerTo(Vector2 screenPoint, int fingerId) { Feed(fingerId, TouchPhase::Moved, screenPoint); }

void ReleaseAt(Vector2 screenPoint, int fingerId) { Feed(fingerId, TouchPhase::Ended, screenPoint); }

void Tap(Vector2 screenPoint) {
  PressAt(screenPoint);
  ReleaseAt(screenPoint);
}

void Tap(const RectTransform* rect) {
  // Comes before the centre is measured; the pass inside `PressAt` would be too late for that.
  CanvasPass::Run();
  Tap(ScreenCentreOf(rect));
}

void Drag(Vector2 from, Vector2 to, int steps) {
  PressAt(from);
  for (int step = 1; step <= steps; ++step) {
    // With 5 steps from x = 0 to 10 the moves land on 2, 4, 6, 8 and 10, so the finger is already
    // at `to` when it lifts.
    MoveFingerTo(Lerp(from, to, static_cast<float>(step) / static_cast<float>(steps)));
  }
  ReleaseAt(to);
}

}  // namespace vostrel
