/*
 * Compares small math, easing, property and text helpers with values worked out by hand, and
 * drives one flag set through a sequence of changes. Where a helper takes many inputs, a table
 * pairs them with results, so a new case is one more row.
 */
#include <cmath>

#include "core/entity/flag_helper.h"
#include "core/math/curve_lib.h"
#include "core/math/math_utility.h"
#include "core/scene/set_property_util.h"
#include "core/text/game_util.h"
#include "support/printers.h"

namespace vostrel {
namespace {

TEST(MathUtility, YawIsACompassAngleBelow360) {
  // Rows are x, z and yaw, turning from +z towards +x. In the last row the angle lies a hair below
  // 0, and adding 360 in float rounds to 360 itself, which has to come out as 0.
  const float cases[][3] = {{0, 0, 0},    {0, 1, 0},    {1, 1, 45},     {1, 0, 90},       {0, -1, 180},  {-1, -1, 225},
                            {-1, 0, 270}, {-1, 1, 315}, {1, -0.0f, 90}, {-1, -0.0f, 270}, {-1e-9f, 1, 0}};
  for (const auto& [x, z, yaw] : cases) EXPECT_FLOAT_EQ(MathUtility::CalcRotation(x, z), yaw) << x << ", " << z;
}

TEST(MathUtility, DegenerateInputGivesZero) {
  EXPECT_FLOAT_EQ(MathUtility::Angle(2, 1, 1, 2, 1, 1), 90);
  EXPECT_FLOAT_EQ(MathUtility::Angle(0.1f, 0.7f, -0.3f, -2.1f), 180);
  EXPECT_EQ(MathUtility::Angle(0, 0, 1, 0), 0);
  EXPECT_EQ(MathUtility::Normalize({}, {0.000005f, 0, 0}), Vector3::kZero);
  EXPECT_EQ(MathUtility::Normalize({}, {0, 0.001f, 0}), Vector3::kUp);
}

TEST(MathUtility, RandomPointsLieAllRoundTheCircle) {
  Vector3 sum;
  for (int i = 0; i < 1000; ++i) {
    const Vector3 point = MathUtility::RandomCirclePoint(2);
    ASSERT_NEAR(MathUtility::Distance(point.x, point.z, 0, 0), 2, 1e-5);
    ASSERT_EQ(point.y, 0);
    sum += point;
  }
  // Points round the whole circle nearly cancel out, while points on one half of it would average
  // 4 / pi, about 1.27, from the centre.
  EXPECT_LT(sum.magnitude() / 1000, 0.4f);
}

TEST(CurveLib, TakesAChangeExceptForElastic) {
  const Vector3 from{1, 2, 3}, other{4, 8, -4};
  // The second vector is a change, added in proportion: 1 + 4 * 0.25 is 2 in x. Elastic below ends
  // on that vector itself, not on from + other.
  EXPECT_THAT(CurveLib::easeInQuad(from, other, 0.5f), IsNear(2, 4, 2));
  EXPECT_THAT(CurveLib::easeOutBounce(from, other, 0.5f, 0), IsNear(2, 4, 2));
  EXPECT_THAT(CurveLib::easeInBack(from, other, 0.5f, 0), IsNear(1.5f, 3, 2.5f));
  EXPECT_EQ(CurveLib::easeOutElastic(from, other, 1, 1, 0.3f), other);
  EXPECT_NEAR(CurveLib::easeOutBounce(2, 6, 1 / 2.75f), 6, 1e-5);
}

TEST(FlagHelper, CountsFiveBitsOfTheNumberAndSeesTheTopBit) {
  IFlagHelper flags;
  // 35 & 31 is 3, so this sets flag 3; the -1 below wraps to 31 in the same way.
  flags.SetFlag(35);
  flags.SetFlag(31);
  flags.SetFlag(2, false);
  EXPECT_TRUE(flags.IsSetFlag(3));
  EXPECT_FALSE(flags.IsSetFlag(2));
  flags.RemoveFlag(3);
  EXPECT_TRUE(flags.IsHasAnyFlag());
  flags.RemoveFlag(-1);
  EXPECT_FALSE(flags.IsHasAnyFlag());
}

TEST(SetPropertyUtil, ReportsOnlyRealChanges) {
  Color color = Color::kWhite;
  EXPECT_FALSE(SetPropertyUtil::SetColor(color, Color::kWhite));
  EXPECT_TRUE(SetPropertyUtil::SetColor(color, {1, 1, 1, 0.5f}));
  EXPECT_EQ(color.a, 0.5f);
  Color* pointer = &color;
  EXPECT_TRUE(SetPropertyUtil::SetClass(pointer, nullptr));
  EXPECT_FALSE(SetPropertyUtil::SetClass(pointer, nullptr));
}

TEST(GameUtil, CodeReadsAsDottedDigits) {
  // The number is padded to three characters before the dots go in: -5 becomes 0-5, hence 0.-.5.
  const std::pair<int, const char*> cases[] = {{0, "0.0.0"},   {5, "0.0.5"},      {12, "0.1.2"},
                                               {123, "1.2.3"}, {1024, "1.0.2.4"}, {-5, "0.-.5"}};
  for (const auto& [code, text] : cases) EXPECT_EQ(GameUtil::Code2Desc(code), text);
}

TEST(GameUtil, ColourIsANameOrHexadecimalDigits) {
  const Color orange{1, 136 / 255.0f, 0, 1};
  const std::pair<const char*, Color> cases[] = {
      {"F80", orange},          {"#F80", orange},       {"ff8800", orange},     {"#00FF0080", {0, 1, 0, 128 / 255.0f}},
      {"f000", {1, 0, 0, 0}},   {"", Color::kWhite},    {"#", Color::kWhite},   {"Green", Color::kWhite},
      {"clear", Color::kClear}, {"blue", {0, 0, 1, 1}}, {"#12", Color::kWhite}, {"grey", {0.5f, 0.5f, 0.5f, 1}}};
  for (const auto& [text, color] : cases) EXPECT_EQ(GameUtil::GetColor(text), color) << text;
  // Three characters are taken as short hexadecimal, so Red fails on its R, whereas the five of
  // Green fit no length and gave white above.
  for (const char* text : {"Red", "#12345g", "-12"}) EXPECT_THROW(GameUtil::GetColor(text), std::invalid_argument);
}

TEST(GameUtil, PackedColourSurvivesAFloat) {
  EXPECT_EQ(GameUtil::PackColor(255, 255, 255), 16777215.0f);
  // 1 + 2 * 256 + 3 * 65536 is 197121: red is the low byte and alpha is dropped.
  EXPECT_EQ(GameUtil::PackColor({1, 2, 3, 4}), 197121.0f);
  EXPECT_EQ(GameUtil::UnpackColor(197121.9f), (Color32{1, 2, 3, 255}));
}

}  // namespace
}  // namespace vostrel
