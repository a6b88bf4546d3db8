#pragma once

#include <string_view>

#include <gmock/gmock.h>

#include "engine/assets/texture.h"
#include "engine/math/color.h"
#include "support/printers.h"

namespace vostrel {

/// Real pixels to probe, counted from the bottom left.
class Picture {
 public:
  explicit Picture(Bitmap bitmap) : _bitmap(std::move(bitmap)) {}

  /// Draws the screen offscreen as the scene now stands; run a frame first if a canvas has changed. The picture is also
  /// saved under the running test's name.
  static Picture OfScreen();

  int width() const { return _bitmap.width; }
  int height() const { return _bitmap.height; }
  /// Throws for a pixel outside the picture.
  Color32 at(int x, int y) const;

  /// How many pixels are near the colour.
  int Count(Color32 color, int tolerance = kColorTolerance) const;
  /// How many pixels differ from those of another picture of the same size.
  int CountDifferences(const Picture& other) const;

  /// Writes pictures/<name>.png in the build folder, for a person to look at.
  void Save(std::string_view name) const;

  static constexpr int kColorTolerance = 4;

 private:
  Bitmap _bitmap;
};

bool AreNear(Color32 a, Color32 b, int tolerance = Picture::kColorTolerance);

/// `EXPECT_THAT(picture.at(10, 20), IsColor(Color32{255, 0, 0}))`.
MATCHER_P(IsColor, color, "") { return AreNear(arg, color); }

}  // namespace vostrel
