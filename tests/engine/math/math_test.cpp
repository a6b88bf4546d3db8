/*
 * Checks rotations, matrices and colour parsing against results worked out by hand, with the
 * weight on conventions of axis and order and on degenerate input that has no natural answer.
 */
#include <gmock/gmock.h>

#include "engine/math/matrix.h"
#include "support/printers.h"

namespace vostrel {
namespace {

TEST(Quaternion, IsLeftHandedAndTurnsAboutZThenXThenY) {
  EXPECT_THAT(Quaternion::Euler({0, 90, 0}) * Vector3::kForward, IsNear(1, 0, 0));
  EXPECT_THAT(Quaternion::Euler({90, 0, 0}) * Vector3::kForward, IsNear(0, -1, 0));
  // Roll takes +x to +y, pitch takes that to +z, and yaw takes that back to +x; another order ends
  // elsewhere.
  EXPECT_THAT(Quaternion::Euler({90, 90, 90}) * Vector3::kRight, IsNear(1, 0, 0));
}

// Angles come back from 0 up to 360. With pitch at 90 or -90, yaw and roll turn about one axis, so
// roll is folded into yaw: 40 - 10 = 30 and 40 + 10 = 50.
TEST(Quaternion, EulerAnglesReadBackWithinOneTurn) {
  const std::pair<Vector3, Vector3> cases[] = {
      {{0, 180, 0}, {0, 180, 0}},    {{0, 0, 180}, {0, 0, 180}},  {{10, -90, 30}, {10, 270, 30}},
      {{0, 360, 0}, {0, 0, 0}},      {{90, 40, 10}, {90, 30, 0}}, {{-90, 40, 10}, {270, 50, 0}},
      {{120, 0, 0}, {60, 180, 180}},
  };
  for (const auto& [set, read] : cases) {
    EXPECT_TRUE(Identical(Quaternion::Euler(set).eulerAngles(), read)) << ToString(set);
  }
}

TEST(Quaternion, AimsAtDirectionsAndSurvivesDegenerateOnes) {
  EXPECT_THAT(Quaternion::LookRotation({-1, 0, 0}).eulerAngles(), IsNear(0, 270, 0));
  EXPECT_THAT(Quaternion::LookRotation({0, 2, 0}) * Vector3::kForward, IsNear(0, 1, 0));
  EXPECT_EQ(Quaternion::LookRotation({}), Quaternion{});
  // Opposite directions leave the axis of the half turn open, so one has to be chosen.
  EXPECT_THAT(Quaternion::FromTo(Vector3::kRight, {-1, 0, 0}).eulerAngles(), IsNear(0, 180, 0));
  EXPECT_THAT(Quaternion::FromTo(Vector3::kUp, {0, -1, 0}) * Vector3::kUp, IsNear(0, -1, 0));
  EXPECT_THAT(Slerp(Quaternion::Euler({0, 350, 0}), Quaternion::Euler({0, 30, 0}), 0.5f).eulerAngles(),
              IsNear(0, 10, 0));
}

TEST(Matrix4, PosesAndInverts) {
  const Matrix4 pose = Matrix4::Pose({1, 2, 3}, Quaternion::Euler({0, 90, 0}), {2, 2, 2});
  EXPECT_THAT(pose.TransformPoint({0, 0, 1}), IsNear(3, 2, 3));
  EXPECT_THAT(pose.inverse().TransformPoint({3, 2, 3}), IsNear(0, 0, 1));
  // A zero scale has no inverse; the result must still be finite.
  EXPECT_THAT(Matrix4::Pose({}, {}, {}).inverse().TransformPoint({1, 1, 1}), IsNear(0, 0, 0));
}

TEST(Color, ReadsHexForms) {
  // A short digit is doubled, so 8 becomes 0x88, which is 136.
  EXPECT_EQ(ToColor32(*ParseColor("#f80")), (Color32{255, 136, 0, 255}));
  EXPECT_EQ(ToColor32(*ParseColor("#01020A80")), (Color32{1, 2, 10, 128}));
  for (const char* bad : {"", "f80", "#12345", "#ggg", "#-1-1-1"}) EXPECT_EQ(ParseColor(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace vostrel
