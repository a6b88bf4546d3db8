#include "engine/loop/easing.h"

#include <gmock/gmock.h>

#include "engine/base/json.h"
#include "engine/base/names.h"
#include "engine/loop/keyframe_curve.h"
#include "engine/scene/fields.h"

namespace vostrel {
namespace {

TEST(Easing, EquationsGiveTheirKnownValues) {
  struct Case {
    Ease ease;
    float overshoot;
    float atOneFifth;
    float atSevenTenths;
  };
  const Case cases[] = {
      {Ease::Linear, 1, 0.2f, 0.7f},
      {Ease::InQuad, 1, 0.04f, 0.49f},
      {Ease::OutQuad, 1, 0.36f, 0.91f},
      {Ease::InOutQuad, 1, 0.08f, 0.82f},
      {Ease::InCubic, 1, 0.008f, 0.343f},
      {Ease::OutCubic, 1, 0.488f, 0.973f},
      {Ease::InOutCubic, 1, 0.032f, 0.892f},
      {Ease::InQuart, 1, 0.0016f, 0.2401f},
      {Ease::OutQuart, 1, 0.5904f, 0.9919f},
      {Ease::InOutQuart, 1, 0.0128f, 0.9352f},
      {Ease::InQuint, 1, 0.00032f, 0.16807f},
      {Ease::OutQuint, 1, 0.67232f, 0.99757f},
      {Ease::InOutQuint, 1, 0.00512f, 0.96112f},
      {Ease::InSine, 1, 0.04894f, 0.54601f},
      {Ease::OutSine, 1, 0.30902f, 0.89101f},
      {Ease::InOutSine, 1, 0.09549f, 0.79389f},
      {Ease::InExpo, 1, 0.00391f, 0.125f},
      {Ease::OutExpo, 1, 0.75f, 0.99219f},
      {Ease::InOutExpo, 1, 0.00781f, 0.96875f},
      {Ease::InCirc, 1, 0.0202f, 0.28586f},
      {Ease::OutCirc, 1, 0.6f, 0.95394f},
      {Ease::InOutCirc, 1, 0.04174f, 0.9f},
      {Ease::InBounce, 1, 0.06f, 0.31937f},
      {Ease::OutBounce, 1, 0.3025f, 0.93063f},
      {Ease::OutBounce, 2, 0.09f, 0.78062f},
      {Ease::InOutBounce, 1, 0.11375f, 0.955f},
      {Ease::InBack, 2, -0.1009f, -0.15726f},
      {Ease::OutBack, 2, 0.9236f, 1.1874f},
      {Ease::InOutBack, 2, -0.46622f, 1.63933f},
      {Ease::InElastic, 3, -0.00586f, 0.3125f},
      {Ease::OutElastic, 3, 1.25f, 1.01172f},
      {Ease::OutElastic, 0.5f, 1.0625f, 1.00195f},
      {Ease::InOutElastic, 3, 0.02344f, 0.95313f},
      {Ease::Spring, 1, 0.5573f, 1.02208f},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(EnumName(test.ease));
    EXPECT_NEAR(EaseFactor(test.ease, 0.2f, test.overshoot), test.atOneFifth, 2e-5);
    EXPECT_NEAR(EaseFactor(test.ease, 0.7f, test.overshoot), test.atSevenTenths, 2e-5);
  }
}

TEST(Easing, OnlyExpoMissesItsEnds) {
  for (const EnumEntry& entry : EnumEntries<Ease>()) {
    const auto ease = static_cast<Ease>(entry.value);
    const float atStart = ease == Ease::InExpo ? 0x1p-10f : ease == Ease::InOutExpo ? 0x1p-11f : 0;
    const float atEnd = ease == Ease::OutExpo ? 0x1p-10f : ease == Ease::InOutExpo ? 0x1p-11f : 0;
    EXPECT_NEAR(EaseFactor(ease, 0), atStart, 1e-6) << entry.name();
    EXPECT_NEAR(EaseFactor(ease, 1), ReturnsToStart(ease) ? 0 : 1 - atEnd, 1e-6) << entry.name();
  }
  EXPECT_EQ(EaseFactor(Ease::Spring, 1.5f), 1);
  EXPECT_EQ(EaseFactor(static_cast<Ease>(99), 0.3f), 0.3f);
}

KeyframeCurve Curve(std::string_view json) {
  KeyframeCurve curve;
  ReadField(curve, JsonDocument(json).root(), {});
  return curve;
}

TEST(KeyframeCurve, IsStraightBetweenKeysWithoutSlopesAndCubicWithThem) {
  const KeyframeCurve curve = Curve(R"({"keys": [[1, 0], [3, 4], [4, 3], [4, 0, 0, 0], [6, 4, 4, 0]]})");
  const float cases[][2] = {{-5, 0}, {1.5f, 1}, {3, 4}, {3.25f, 3.75f}, {4, 0}, {4.5f, 0.25f}, {5, 1}, {9, 4}};
  for (const auto& [time, value] : cases) EXPECT_FLOAT_EQ(curve.Evaluate(time), value) << time;
  EXPECT_EQ(KeyframeCurve().Evaluate(1), 0);
}

TEST(KeyframeCurve, WrapsAtBothEnds) {
  const KeyframeCurve loop = Curve(R"({"keys": [[1, 0], [2, 1]], "wrap": "Loop"})");
  EXPECT_FLOAT_EQ(loop.Evaluate(2), 1);
  EXPECT_FLOAT_EQ(loop.Evaluate(2.25f), 0.25f);
  EXPECT_FLOAT_EQ(loop.Evaluate(0.75f), 0.75f);
  const KeyframeCurve pingPong = Curve(R"({"keys": [[1, 0], [2, 1]], "wrap": "PingPong"})");
  EXPECT_FLOAT_EQ(pingPong.Evaluate(2.25f), 0.75f);
  EXPECT_FLOAT_EQ(pingPong.Evaluate(0.75f), 0.25f);
  EXPECT_EQ(Curve(R"({"keys": [[1, 7]], "wrap": "Loop"})").Evaluate(3), 7);
}

TEST(KeyframeCurve, MalformedDataIsRefused) {
  for (const char* json : {R"({})", R"({"keys": [[0]]})", R"({"keys": [[0, 1, 2]]})", R"({"keys": [[1, 0], [0, 0]]})",
                           R"({"keys": [], "wrap": "Twice"})"}) {
    EXPECT_THROW(Curve(json), DataError) << json;
  }
}

}  // namespace
}  // namespace vostrel
