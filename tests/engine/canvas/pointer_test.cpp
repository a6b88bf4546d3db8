/*
 * Feeds touches, mouse moves and mouse buttons into Input, runs frames, and checks which handlers
 * are called and in what order. Listener components append "object.event" to one shared string,
 * which a test empties through TakeHeard when it compares. The fixture nests a small rectangle in
 * a large one, so the chosen point decides whether a press lands on the child, on the parent alone
 * or on neither.
 */
#include "support/pointer.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/canvas/pointer_system.h"
#include "engine/canvas/selectable.h"
#include "stage.h"
#include "support/frames.h"
#include "support/log_capture.h"

namespace vostrel {
namespace {

std::string& Heard() {
  static std::string heard;
  return heard;
}

// Emptying on read lets a test check one stretch of events at a time. The string outlives the
// fixture, so a test that left something in it would spoil the next one.
std::string TakeHeard() { return std::exchange(Heard(), {}); }

class Listener : public Component {
 public:
  PointerEvent last;
  Action then;

 protected:
  void Note(const char* what, const PointerEvent& event) {
    Heard() += object()->name() + "." + what + " ";
    last = event;
    // Runs last because the action may destroy this component, and nothing of it is touched
    // afterwards. It is called unchecked, so an Action that was left unset must be callable.
    then();
  }
};

struct Clicks : Listener, ClickHandler {
  void OnPointerClick(const PointerEvent& event) override { Note("click", event); }
};

struct Presses : Listener, PressHandler {
  void OnPointerDown(const PointerEvent& event) override { Note("down", event); }
  void OnPointerUp(const PointerEvent& event) override { Note("up", event); }
};

struct Hovers : Listener, HoverHandler {
  void OnPointerEnter(const PointerEvent& event) override { Note("enter", event); }
  void OnPointerExit(const PointerEvent& event) override { Note("exit", event); }
};

struct Drags : Listener, DragHandler {
  void OnPotentialDrag(const PointerEvent& event) override { Note("potential", event); }
  void OnBeginDrag(const PointerEvent& event) override { Note("begin", event); }
  void OnDrag(const PointerEvent& event) override { Note("drag", event); }
  void OnEndDrag(const PointerEvent& event) override { Note("end", event); }
};

class Pointers : public Stage {
 protected:
  // Both are centred, so on the x axis inner reaches from -50 to 50 and outer from -200 to 200:
  // At(100, 0) hits outer alone and At(300, 0) hits neither.
  SceneObject& outer = *Add(root, {}, {400, 400}, "outer").object();
  SceneObject& inner = *Add(outer, {}, {100, 100}, "inner").object();
};

TEST(Input, TheMouseMirrorsTheFirstTouchOnly) {
  Input::FeedTouch(4, TouchPhase::Began, {10, 10});
  Input::FeedTouch(7, TouchPhase::Began, {50, 50});
  RunFrames(1);
  EXPECT_TRUE(Input::MouseWentDown());
  ASSERT_EQ(Input::touches().size(), 2U);

  // Two moves of one finger within a frame merge: the delta is 15 - 10 = 5, counted from the
  // position in the frame before.
  Input::FeedTouch(4, TouchPhase::Moved, {12, 10});
  Input::FeedTouch(4, TouchPhase::Moved, {15, 10});
  Input::FeedTouch(7, TouchPhase::Ended, {60, 60});
  RunFrames(1);
  EXPECT_TRUE(Input::IsMouseHeld());
  EXPECT_FALSE(Input::MouseWentDown());
  EXPECT_EQ(Input::mousePosition(), (Vector2{15, 10}));
  EXPECT_EQ(Input::touches()[0].delta, (Vector2{5, 0}));
  EXPECT_EQ(Input::touches()[1].phase, TouchPhase::Ended);

  // An ended touch stays listed for the frame that reports it and is gone in the next. A finger
  // without news becomes Stationary.
  RunFrames(1);
  ASSERT_EQ(Input::touches().size(), 1U);
  EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Stationary);
  ReleaseAt({15, 10}, 4);
  EXPECT_TRUE(Input::MouseWentUp());
}

TEST_F(Pointers, TapsShorterThanAFrameAreAllDelivered) {
  inner.AddComponent<Clicks>();
  RunFrames(1);
  // Six events wait before a frame runs. If they were collapsed to their final state the taps
  // would vanish; the six frames below leave room for one event each.
  for (const bool isDown : {true, false, true, false}) Input::FeedMouseButton(PointerButton::Primary, isDown, At(0, 0));
  Input::FeedTouch(0, TouchPhase::Began, At(0, 0));
  Input::FeedTouch(0, TouchPhase::Ended, At(0, 0));
  RunFrames(6);
  EXPECT_EQ(TakeHeard(), "inner.click inner.click inner.click ");
}

TEST_F(Pointers, EachKindGoesToTheNearestEnabledHandlers) {
  inner.AddComponent<Presses>();
  inner.AddComponent<Presses>();
  // A disabled handler is passed over, so the click goes on to outer, while the press stops at
  // inner, where both components hear it.
  inner.AddComponent<Clicks>()->SetEnabled(false);
  outer.AddComponent<Presses>();
  outer.AddComponent<Clicks>();
  Tap(At(0, 0));
  EXPECT_EQ(TakeHeard(), "inner.down inner.down inner.up inner.up outer.click ");
}

TEST_F(Pointers, AReleaseElsewhereOrACancelIsNoClick) {
  inner.AddComponent<Presses>();
  inner.AddComponent<Clicks>();
  // The release over outer still sends the up to inner, which took the press, but makes no click.
  Drag(At(0, 0), At(100, 0));
  PressAt(At(0, 0));
  Input::FeedTouch(0, TouchPhase::Cancelled, At(0, 0));
  RunFrames(1);
  EXPECT_EQ(TakeHeard(), "inner.down inner.up inner.down inner.up ");
}

TEST_F(Pointers, ADragBeginsPastTheThresholdAndEndsAfterUpAndClick) {
  inner.AddComponent<Presses>();
  auto& clicks = *inner.AddComponent<Clicks>();
  auto& drags = *inner.AddComponent<Drags>();
  PressAt(At(0, 0));
  // 9 units stay within the threshold and 12 exceed it. The drag's delta is then 12 - 9 = 3,
  // counted from the last position and not from the press.
  MoveFingerTo(At(9, 0));
  EXPECT_EQ(TakeHeard(), "inner.down inner.potential ");
  MoveFingerTo(At(12, 0));
  RunFrames(1);
  EXPECT_EQ(drags.last.delta, (Vector2{3, 0}));
  EXPECT_EQ(drags.last.pressPosition, At(0, 0));
  ReleaseAt(At(12, 0));
  EXPECT_EQ(TakeHeard(), "inner.begin inner.drag inner.up inner.click inner.end ");
  // The click comes before the end of the drag, so its event still says dragging.
  EXPECT_TRUE(clicks.last.dragging);
}

TEST_F(Pointers, ADragOfTheParentTakesThePressAway) {
  inner.AddComponent<Presses>();
  inner.AddComponent<Clicks>();
  outer.AddComponent<Drags>();
  // Press and drag belong to different objects here, so the beginning of the drag sends inner its
  // up early, and the release yields no click.
  Drag(At(0, 0), At(20, 0), 1);
  EXPECT_EQ(TakeHeard(), "inner.down outer.potential outer.begin inner.up outer.drag outer.end ");
}

TEST_F(Pointers, ClickCountRisesOnOneObjectWithinThreeTenthsOfASecond) {
  auto& clicks = *inner.AddComponent<Clicks>();
  outer.AddComponent<Clicks>();
  const auto countAfter = [&](int frames) {
    RunFrames(frames);
    Tap(At(0, 0));
    return clicks.last.clickCount;
  };
  // The argument is the number of idle frames before the tap: after 6 the series goes on, after 8
  // it starts again at 1.
  EXPECT_EQ(countAfter(0), 1);
  EXPECT_EQ(countAfter(6), 2);
  EXPECT_EQ(countAfter(6), 3);
  EXPECT_EQ(countAfter(8), 1);
  // A click on outer breaks the series, even with no idle frames before the next tap on inner.
  Tap(At(100, 0));
  EXPECT_EQ(countAfter(0), 1);
}

TEST_F(Pointers, HoverReachesAncestorsOnce) {
  inner.AddComponent<Hovers>();
  outer.AddComponent<Hovers>();
  RunFrames(1);
  // 0 and 10 both lie in inner and give a single enter, 100 leaves inner but not outer, and 300
  // leaves outer too.
  for (const float x : {0.0f, 10.0f, 100.0f, 300.0f}) {
    Input::FeedMouseMove(At(x, 0));
    RunFrames(1);
  }
  EXPECT_EQ(TakeHeard(), "inner.enter outer.enter inner.exit outer.exit ");
  Tap(At(100, 0));
  EXPECT_EQ(TakeHeard(), "outer.enter outer.exit ");
}

TEST_F(Pointers, APressSelectsOrClears) {
  auto& button = *inner.AddComponent<Button>();
  auto& clicks = *inner.AddComponent<Clicks>();
  Tap(At(0, 0));
  EXPECT_EQ(PointerSystem::selected(), &button);
  // Selection happens before the click is delivered, as the click's event already carries it.
  EXPECT_EQ(clicks.last.selectedObject.get(), &inner);
  Tap(At(100, 0));
  EXPECT_EQ(PointerSystem::selected(), nullptr);
}

TEST_F(Pointers, APressStaysOverUiThoughItsHandlerDestroysEverything) {
  LogCapture log;
  // The exception is logged and the next handler still runs. That one destroys outer, and inner
  // with it, so the third Presses and the Drags on outer hear nothing.
  inner.AddComponent<Presses>()->then = [] { throw std::runtime_error("handler failed"); };
  inner.AddComponent<Presses>()->then = [this] { DestroyNow(&outer); };
  inner.AddComponent<Presses>();
  outer.AddComponent<Drags>();
  PressAt(At(0, 0), 3);
  // The answer found at the press holds until the finger moves, though its target is gone. The
  // mouse shares it because it mirrors this first touch; finger 0 has not touched.
  EXPECT_TRUE(PointerSystem::IsOverUi(3));
  EXPECT_TRUE(PointerSystem::IsOverUi(kMouseFingerId));
  EXPECT_FALSE(PointerSystem::IsOverUi(0));
  MoveFingerTo(At(50, 0), 3);
  EXPECT_FALSE(PointerSystem::IsOverUi(3));
  ReleaseAt(At(50, 0), 3);
  EXPECT_EQ(TakeHeard(), "inner.down inner.down ");
  EXPECT_EQ(log.Count("handler failed"), 1);
}

}  // namespace
}  // namespace vostrel
