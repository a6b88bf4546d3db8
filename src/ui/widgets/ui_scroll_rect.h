#pragma once

#include "engine/canvas/scroll_area.h"
#include "engine/canvas/slider.h"

namespace vostrel {

/// The scroll area of the windows. Its values run from 0, at the left or the bottom, to 1, and are clamped.
class UIScrollRect : public ScrollArea {
 public:
  void SetContentAnchoredPos(Vector2 pos) { SetContentPosition(pos); }

  /// Sets the axes that scroll after the next fixed step, when the content has had time to take its size.
  void SetScrollBarValue(float value);
  /// These act at once, whether or not the axis scrolls.
  void SetVerticalScrollbarValue(float value) { _SetAxisValue(1, value); }
  void SetHorizontalScrollbarValue(float value) { _SetAxisValue(0, value); }

 private:
  void _SetAxisValue(int axis, float value);
};

class UIScrollbar : public Scrollbar {};

}  // namespace vostrel
