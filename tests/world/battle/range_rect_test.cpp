/*
 * Checks the overlap of flat rectangles by separating axes, where touching does not count.
 */
#include "world/battle/range_rect.h"

#include "engine/math/quaternion.h"
#include "support/printers.h"

namespace vostrel {
namespace {

RangeRect Square(float x, float side, float yaw = 0) {
  const Quaternion turn = Quaternion::Euler({0, yaw, 0});
  // The height grows with x, so an overlap shows that height is ignored.
  return RangeRect({x, x * 9, 0}, turn * Vector3::kForward, turn * Vector3::kRight, side, side);
}

TEST(RangeRect, OverlapsUnlessAnAxisOfEitherSeparatesThem) {
  EXPECT_TRUE(Square(0, 2).Overlaps(Square(1.999f, 2)));
  EXPECT_FALSE(Square(0, 2).Overlaps(Square(2, 2))) << "they only touch";
  // The reach is 0.5 plus half a diagonal, 0.707, so 1.207 lies between both distances.
  EXPECT_TRUE(Square(0, 1).Overlaps(Square(1.2f, 1, 45)));
  EXPECT_FALSE(Square(0, 1).Overlaps(Square(1.3f, 1, 45)));
  EXPECT_FALSE(Square(1.3f, 1, 45).Overlaps(Square(0, 1)));
  EXPECT_FALSE(Square(0, 0).Overlaps(Square(0, 0)));
  EXPECT_TRUE(Square(0, 0).Overlaps(Square(0, 1)));

  // Half of 8, times cos 60°, is 2.
  const RangeRect tilted({}, Quaternion::Euler({-60, 0, 0}) * Vector3::kForward, Vector3::kRight, 2, 8);
  EXPECT_NEAR(tilted.GetProjectionLength(Vector3::kForward), 2, 1e-5);
}

}  // namespace
}  // namespace vostrel
