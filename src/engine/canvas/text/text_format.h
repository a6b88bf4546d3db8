#pragma once

namespace vostrel {

enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

enum class HorizontalOverflow { Wrap, Overflow };

/// What becomes of lines that the rectangle has no room for. The first line is always shown. `Ellipsis` also shortens
/// a line that is too wide.
enum class VerticalOverflow { Truncate, Overflow, Ellipsis };

/// How lines are fitted into a rectangle.
struct TextFormat {
  TextAlignment alignment = TextAlignment::UpperLeft;
  HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
  VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
  float lineSpacing = 1;
};

}  // namespace vostrel
