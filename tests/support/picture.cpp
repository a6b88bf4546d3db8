/*
 * Captures rendered pixels and answers questions about them by comparing colours channel by
 * channel. The counts read through the checked `at`, so a pixel outside the bitmap ends in an
 * exception.
 */
#include "support/picture.h"

#include <cstdlib>
#include <stdexcept>

#include "engine/base/files.h"
#include "engine/base/format.h"
#include "engine/render/graphics.h"
#include "support/folders.h"

namespace vostrel {

Picture Picture::OfScreen() {
  Picture picture(Graphics::Capture());
  // Outside a running test there is no name to save under, so the picture is only returned.
  if (const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info()) {
    picture.Save(Format("{0}.{1}", test->test_suite_name(), test->name()));
  }
  return picture;
}

Color32 Picture::at(int x, int y) const {
  if (x < 0 || x >= width() || y < 0 || y >= height()) throw std::out_of_range(Format("no pixel at ({0}, {1})", x, y));
  const uint8_t* pixel = _bitmap.at(x, y);
  return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

int Picture::Count(Color32 color, int tolerance) const {
  int count = 0;
  for (int y = 0; y < height(); ++y) {
    for (int x = 0; x < width(); ++x) count += AreNear(at(x, y), color, tolerance) ? 1 : 0;
  }
  return count;
}

// A larger `other` is compared only as far as this picture reaches; a smaller one makes `at`
// throw.
int Picture::CountDifferences(const Picture& other) const {
  int count = 0;
  for (int y = 0; y < height(); ++y) {
    for (int x = 0; x < width(); ++x) count += AreNear(at(x, y), other.at(x, y)) ? 0 : 1;
  }
  return count;
}

void Picture::Save(std::string_view name) const {
  WriteFile(Format("{0}/pictures/{1}.png", BuildFolder(), name), EncodePng(_bitmap));
}

// Each channel is held to the limit by itself, edge included: at 4, a red of 251 is near 255 and
// 250 is not.
bool AreNear(Color32 a, Color32 b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
         std::abs(a.a - b.a) <= tolerance;
}

}  // namespace vostrel
