/*
 * Checks which pairs of circle, square and sector ranges overlap, and how offset, alignment and
 * height change the answer. At() builds an object with a controller, whose SetAs... call hands
 * back the shape to compare, and Overlap() asks in both directions.
 */
#include "world/battle/range.h"

#include <gmock/gmock.h>

#include "engine/scene/scene_object.h"
#include "support/log_capture.h"
#include "world/battle/range_controller.h"

namespace vostrel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using enum SquareAlignType;

RangeController& At(Vector3 position, float yaw = 0) {
  SceneObject* object = SceneObject::Create("Shape");
  object->transform()->SetPosition(position);
  object->transform()->SetEulerAngles({0, yaw, 0});
  return *object->AddComponent<RangeController>();
}

bool Overlap(const IRange& a, const IRange& b) {
  // The two directions may take different code paths, so every comparison made here also checks
  // that they agree.
  EXPECT_EQ(a.IsOverlaps(b), b.IsOverlaps(a));
  return a.IsOverlaps(b);
}

TEST(Range, CirclesThatTouchOverlapAtAnyHeight) {
  const auto& circle = At({}).SetAsCircleCollider(1);
  EXPECT_TRUE(Overlap(circle, At({2, 50, 0}).SetAsCircleCollider(1)));
  EXPECT_FALSE(Overlap(circle, At({2.001f, 0, 0}).SetAsCircleCollider(1)));
}

TEST(Range, AlignmentPlacesASquareAlongItsForwardAxis) {
  struct Case {
    SquareAlignType align;
    float rear, front;
  };
  // Yaw 90 lays the forward axis along +x, so rear and front are x values. The width of 1 reaches
  // 0.5 to either side, which is why the tiny probe is inside at z = 0.4 and outside at 0.6.
  for (const auto [align, rear, front] : {Case{Bottom, 0, 4}, Case{Center, -2, 2}, Case{Top, -4, 0}}) {
    const auto& square = At({}, 90).SetAsSquareCollider(1, 4, align);
    const auto covers = [&](float x, float z = 0) {
      return Overlap(square, At({x, 0, z}).SetAsSquareCollider(0.02f, 0.02f, Center));
    };
    EXPECT_EQ(square.GetForwardRange(), front);
    EXPECT_TRUE(covers(rear + 0.1f) && covers(front - 0.1f, 0.4f));
    EXPECT_FALSE(covers(rear - 0.1f) || covers(front + 0.1f) || covers(front - 0.1f, 0.6f));
  }
}

TEST(Range, SquaresThatOnlyTouchAreApart) {
  EXPECT_FALSE(Overlap(At({}).SetAsSquareCollider(2, 2, Center), At({2, 0, 0}).SetAsSquareCollider(2, 2, Center)));
}

TEST(Range, SquareMeetsCircleByBothBounds) {
  const auto& square = At({}).SetAsSquareCollider(2, 2, Center);
  const auto meets = [&](float x, float z) { return Overlap(square, At({x, 0, z}).SetAsCircleCollider(0.5f)); };
  // A circle must meet both the square's box and its bounding circle, whose reach is 1.414 + 0.5 =
  // 1.914. At (1.45, 1.45) the distance is 2.05, so it fails; at (1.2, 1.48) it is 1.905, so it
  // passes.
  EXPECT_TRUE(meets(0, 1.45f));
  EXPECT_FALSE(meets(0, 1.55f));
  EXPECT_FALSE(meets(1.45f, 1.45f));
  EXPECT_TRUE(meets(1.2f, 1.48f)) << "the true circle misses the corner, but both bounds touch";
}

TEST(Range, SectorNeedsTheCirclesCentreWithinItsAngle) {
  const auto& sector = At({}).SetAsSectorCollider(90, 3);
  const auto meets = [&](float x, float z) { return Overlap(sector, At({x, 0, z}).SetAsCircleCollider(1)); };
  // The sector spans 45 degrees to either side. (1, 2) lies at 27 degrees, (2, 1) at 63. At (0, 4)
  // the distance equals 3 + 1, and touching counts. A centre practically on the apex has no useful
  // direction and is accepted.
  EXPECT_TRUE(meets(1, 2) && meets(0, 4) && meets(0, -1e-6f));
  EXPECT_FALSE(meets(2, 1) || meets(0, 4.1f));
}

TEST(Range, SectorRefusesOtherShapes) {
  LogCapture log;
  const auto& sector = At({}).SetAsSectorCollider(90, 3);
  const auto& square = At({}).SetAsSquareCollider(1, 1, Center);
  EXPECT_FALSE(sector.IsOverlaps(square) || square.IsOverlaps(sector) || sector.IsOverlaps(sector));
  const auto mixed = HasSubstr("Square && Sector range is not support!");
  EXPECT_THAT(log.errors(), ElementsAre(mixed, mixed, HasSubstr("Sector && Sector range is not support!")));
}

TEST(Range, OffsetTurnsWithTheTransform) {
  RangeController& controller = At({10, 0, 0}, 90);
  const auto& circle = controller.SetAsCircleCollider(1);
  // At yaw 90 the local offset (1, 2, 3) becomes (3, 2, -1), which added to x = 10 gives the point
  // asked for.
  controller.SetPosOffset({1, 2, 3});
  EXPECT_NEAR(circle.GetDitance({13, 2, -1}), 0, 1e-5f);
}

TEST(Range, HeightsAreComparedOnlyWhenAsked) {
  auto& low = At({}).SetAsCircleCollider(1);
  auto& high = At({0, 3, 0}).SetAsCircleCollider(1);
  // The low range reaches up to 2 and the high one starts at 3, until its downward height of 1.5
  // lowers it to 1.5.
  low.SetUpwardHeight(2);
  EXPECT_FALSE(low.IsInMyHeightRange(3, high));
  high.SetDownwardHeight(1.5f);
  EXPECT_TRUE(low.IsInMyHeightRange(3, high));
  EXPECT_TRUE(high.IsInMyHeightRange(0, low));
}

TEST(RangeController, HandsBackACleanShapeWhenItsKindChanges) {
  RangeController& controller = At({});
  EXPECT_FALSE(controller.IsOverlaps(controller));
  const CircleRange* circle = &controller.SetAsCircleCollider(5);
  controller.SetPosOffset({9, 0, 0});
  EXPECT_TRUE(controller.IsOverlaps(controller));
  controller.SetRangeType(RangeType::None);
  EXPECT_EQ(controller.activeRange(), nullptr);

  // Taking from the pool must return the very circle just released, with offset and transform
  // reset, or the next user would inherit them.
  const Pooled<CircleRange> next = TakePooled<CircleRange>();
  EXPECT_EQ(next.get(), circle);
  EXPECT_EQ(next->offset(), Vector3::kZero);
  EXPECT_FALSE(next->IsOverlaps(*next)) << "it has no transform";
}

}  // namespace
}  // namespace vostrel
