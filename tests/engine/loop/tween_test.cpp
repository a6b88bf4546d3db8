#include "engine/loop/tween.h"

#include <stdexcept>

#include "engine/loop/keyframe_curve.h"
#include "engine/scene/scene_object.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/printers.h"

namespace vostrel {
namespace {

using testing::ElementsAre;
using testing::FloatNear;
using testing::HasSubstr;
using testing::Pointwise;

constexpr float kFrame = 1.0f / Time::kFixedClockRate;

class Tweens : public testing::Test {
 protected:
  Tween Count(float from, float to, int frames) {
    return Tween::Value(from, to, static_cast<float>(frames) * kFrame, [this](float value) { seen.push_back(value); })
        .OnComplete([this] { ++completions; });
  }
  void ExpectSeen(const std::vector<float>& values) {
    EXPECT_THAT(std::exchange(seen, {}), Pointwise(FloatNear(1e-3f), values));
  }

  SceneObject* object = SceneObject::CreateRect("Moved");
  RectTransform* rect = object->rectTransform();
  std::vector<float> seen;
  int completions = 0;
};

TEST_F(Tweens, RunLinearlyOnScaledTimeAndCompleteOnce) {
  const int id = Count(0, 8, 4).id();
  ExpectSeen({});
  RunFrames();
  Time::SetTimeScale(0);
  RunFrames();
  Time::SetTimeScale(2);
  RunFrames();
  EXPECT_TRUE(Tween::IsRunning(id));
  RunFrames(3);
  ExpectSeen({2, 2, 6, 8});
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(Tween::IsRunning(id));
}

TEST_F(Tweens, LastUpdateIsExactlyTheTargetEvenWhereTheEquationMissesIt) {
  Count(1e6f, 0.1f, 6).SetEase(Ease::OutExpo);
  RunFrames(6);
  EXPECT_EQ(seen.back(), 0.1f);
  EXPECT_EQ(completions, 1);
}

TEST_F(Tweens, NoDurationGivesOneUpdateAtTheNextTick) {
  Time::SetTimeScale(0);
  Count(0, 5, 0).SetLoop(TweenLoop::Restart);
  Count(0, 6, -1);
  EXPECT_EQ(completions, 0);
  RunFrames(2);
  ExpectSeen({5, 6});
  EXPECT_EQ(completions, 2);
}

TEST_F(Tweens, LoopsCountRoundTripsOrNeverEnd) {
  Count(0, 4, 2).SetLoop(TweenLoop::PingPong, 2);
  RunFrames(10);
  ExpectSeen({2, 4, 2, 0, 2, 4, 2, 0});
  Count(0, 5, 1).SetLoop(TweenLoop::Restart, 2);
  Time::SetTimeScale(0.6f);
  RunFrames(6);
  ExpectSeen({3, 1, 4, 5});
  EXPECT_EQ(completions, 2);

  const int endless = Count(0, 1, 1).SetLoop(TweenLoop::PingPong).id();
  RunFrames(100);
  EXPECT_TRUE(Tween::IsRunning(endless));
}

TEST_F(Tweens, ShakeSwingsAboutTheStartAndACurveReplacesTheEase) {
  Count(10, 13, 4).SetEase(Ease::Shake);
  RunFrames(4);
  ExpectSeen({13, 10, 7, 10});
  Count(0, 10, 2).SetCurve(KeyframeCurve({{0, 0}, {0.5f, 2}, {1, 1}}));
  Count(0, 10, 2).SetCurve({});
  RunFrames(2);
  ExpectSeen({20, 5, 10, 10});
}

TEST_F(Tweens, StartValueIsReadWhenTheDelayEndsAndOtherAxesAreLeftAlone) {
  Tween::MoveAnchoredY(rect, 100, 0.2f).SetDelay(0.2f);
  RunFrames(5);
  rect->SetAnchoredPosition({1, 40});
  RunFrames(4);
  EXPECT_THAT(rect->anchoredPosition(), IsNear(1, 70));
  rect->SetAnchoredPosition({2, 0});
  RunFrames(3);
  EXPECT_EQ(rect->anchoredPosition(), (Vector2{2, 100}));
}

TEST_F(Tweens, RotationGoesAxisByAxisFromTheGivenAngles) {
  Tween::Rotate(rect, {0, 0, 360}, 4 * kFrame);
  RunFrames(3);
  EXPECT_THAT(rect->localEulerAngles(), IsNear(0, 0, 270));
  RunFrames();
  Tween::Rotate(rect, {0, 0, 30}, 4 * kFrame).SetFrom({0, 0, -30});
  RunFrames();
  EXPECT_THAT(rect->localEulerAngles(), IsNear(0, 0, 345));
}

TEST_F(Tweens, AnyPropertyOfAComponentCanBeTweened) {
  struct Lamp : Component {
    Color color() const { return glow; }
    void SetColor(Color value) { glow = value; }
    Color glow = Color::kClear;
  };
  Lamp* lamp = object->AddComponent<Lamp>();
  Tween::To<&Lamp::color, &Lamp::SetColor>(lamp, {1, 0.5f, 0, 1}, 2 * kFrame).OnComplete([&] { ++completions; });
  RunFrames();
  EXPECT_EQ(lamp->glow, (Color{0.5f, 0.25f, 0, 0.5f}));
  DestroyNow(lamp);
  RunFrames(2);
  EXPECT_EQ(completions, 0);
}

TEST_F(Tweens, CancellingLeavesTheValueAndIgnoresStaleIds) {
  const int stale = Count(0, 4, 4).id();
  Tween::Scale(rect, {3, 3, 3}, 2 * kFrame);
  RunFrames();
  Tween::Cancel(stale);
  Tween::CancelAll(object);
  RunFrames();
  EXPECT_GT(Count(0, 9, 1).id(), stale);
  Tween::Cancel(stale);
  Tween::Cancel(0);
  Tween::CancelAll(nullptr);
  RunFrames(4);
  ExpectSeen({1, 9});
  EXPECT_EQ(completions, 1);
  EXPECT_THAT(rect->localScale(), IsNear(2, 2, 2));
}

TEST_F(Tweens, AreDroppedWithTheirTargetOrTheirCallbacksOwner) {
  const Action complete = [&] { ++completions; };
  Tween::Move(rect, {1, 1, 1}, 0.1f).OnComplete(complete);
  Tween::DelayedCall(0.1f, complete).SetTarget(object);
  Tween::Value(0, 1, 0.1f, {object, [](float) {}}).OnComplete(complete);
  Tween::Scale(nullptr, {}, 0).OnComplete(complete);
  Destroy(object);
  RunFrames(5);
  EXPECT_EQ(completions, 0);
}

TEST_F(Tweens, CallbacksMayStartCancelAndThrow) {
  LogCapture log;
  int self = 0;
  int later = 0;
  self = Tween::Value(0, 1, 0, [&](float) { Tween::Cancel(self); }).OnComplete([] { ADD_FAILURE(); }).id();
  Tween::DelayedCall(0, [&] {
    Tween::Cancel(later);
    for (int i = 0; i < 100; ++i) Count(0, 1, 0);
    throw std::runtime_error("broken");
  });
  later = Count(0, 2, 0).id();
  Count(0, 3, 0);
  RunFrames();
  ExpectSeen({3});
  RunFrames();
  EXPECT_EQ(completions, 101);
  EXPECT_THAT(log.errors(), ElementsAre(HasSubstr("broken")));
}

}  // namespace
}  // namespace vostrel
