/*
 * Checks the limits for double clicks and long presses, first with exact times and then with times
 * summed up frame by frame.
 */
#include "ui/gestures/pointer_gestures.h"

#include <gtest/gtest.h>

namespace vostrel {
namespace {

/// When the fixed clock has run that many frames: a sum of thirtieths, as it adds them up.
double AfterFrames(int frames) {
  double seconds = 0;
  for (int frame = 0; frame < frames; ++frame) seconds += 1.0 / 30;
  return seconds;
}

TEST(PointerGestures, ADoubleClickIsWithinAndALongPressFromTheWindowsTimes) {
  struct Case {
    double seconds;
    bool isDoubleClick;
    bool isLongPress;
  };
  // Both limits belong to their gesture: 0.3 is still a double click and 0.6 already a long press.
  // A time between them is neither.
  for (auto [seconds, isDoubleClick, isLongPress] :
       {Case{0.2999, true, false}, Case{0.3, true, false}, Case{0.3001, false, false}, Case{0.5999, false, false},
        Case{0.6, false, true}, Case{300, false, true}}) {
    EXPECT_EQ(IsDoubleClick(seconds), isDoubleClick) << seconds;
    EXPECT_EQ(IsLongPress(seconds), isLongPress) << seconds;
  }
}

TEST(PointerGestures, TheTimesEndOnAFrameOfTheFixedClock) {
  // The rounding error of the sums changes with the start, so nine frames may come out a hair over
  // 0.3 and eighteen a hair under 0.6; both must still count.
  for (const int start : {0, 7, 31, 3000}) {
    const auto apart = [start](int frames) { return AfterFrames(start + frames) - AfterFrames(start); };
    EXPECT_TRUE(IsDoubleClick(apart(9))) << start;
    EXPECT_FALSE(IsDoubleClick(apart(10))) << start;
    EXPECT_FALSE(IsLongPress(apart(17))) << start;
    EXPECT_TRUE(IsLongPress(apart(18))) << start;
  }
}

}  // namespace
}  // namespace vostrel
