#pragma once

#include <span>

#include "engine/base/weak.h"

namespace vostrel {

class Canvas;
class Graphic;
class LayoutGroup;

/// Brings the canvases up to date before they are drawn: layout first, then the drawing order, then the graphics. Only
/// what was marked dirty is touched.
class CanvasPass {
 public:
  /// Runs once a frame by itself; call it to have the results sooner. Does nothing while a pass is running.
  static void Run();

  /// What waits for the next pass, in order. Entries may have died since.
  static std::span<const Weak<LayoutGroup>> layoutQueue();
  static std::span<const Weak<Graphic>> graphicQueue();

  /// Rises each time that graphics are placed. Nothing moves meanwhile, so what they share is worked out once a round.
  static unsigned round();

 private:
  friend class Canvas;
  friend class Graphic;
  friend class LayoutGroup;

  static void Enqueue(LayoutGroup& group);
  static void Enqueue(Canvas& canvas);
  static void Enqueue(Graphic& graphic);
  static void EnqueueFade(Graphic& graphic);

  static void RebuildLayouts();
  static void RebuildOrders();
  static void RebuildGraphics();
};

}  // namespace vostrel
