/*
 * Feeds simulated mouse and finger events to the input manager, the camera sliders and the touch
 * stick, and compares the events or camera positions that come out. The fixture sets up the
 * services on a fixed clock, collects button events in one string and ticks the input manager from
 * a component on the stage, so events follow as frames run.
 */
#include "engine/canvas/input.h"

#include <gmock/gmock.h>

#include "app/services/cam_slider.h"
#include "app/services/camera_mgr.h"
#include "app/services/e_touch.h"
#include "app/services/input_mgr.h"
#include "app/services/time_mgr.h"
#include "engine/canvas/stage.h"
#include "events/event_mgr.h"
#include "support/frames.h"
#include "support/pointer.h"

namespace vostrel {
namespace {

using testing::ElementsAre;
using testing::FloatEq;

struct InputDriver : Component {
  void OnLateUpdate() override { InputMgr::Update(); }
};

/// A world unit is 100 pixels.
class WorldInput : public Stage {
 protected:
  WorldInput() {
    Time::UseFixedClock();
    TimeMgr::Init();
    CameraMgr::Init();
    CameraMgr::mainCam()->SetOrthographic(true);
    CameraMgr::mainCam()->SetOrthographicSize(6.67f);
    InputMgr::Init();
    InputMgr::onButtonDown().Add([this] { heard += "down "; });
    InputMgr::onButtonUp().Add([this] { heard += "up "; });
    InputMgr::onClick().Add([this] { heard += "click "; });
    root.AddComponent<InputDriver>();
  }

  std::string Press(Vector2 from, Vector2 to, int frames) {
    PressAt(from);
    RunFrames(frames - 1);
    ReleaseAt(to);
    // Taking the record empties it, so each call returns just its own events.
    return std::exchange(heard, "");
  }

  std::string heard;
};

TEST_F(WorldInput, AClickIsShortNearAndOrthographic) {
  // The click is lost between 99 and 101 pixels of travel and between 15 and 16 frames of hold;
  // down and up come regardless.
  EXPECT_EQ(Press(At(0, 0), At(99, 0), 15), "down up click ");
  EXPECT_EQ(Press(At(0, 0), At(0, 101), 1), "down up ");
  EXPECT_EQ(Press(At(0, 0), At(0, 0), 16), "down up ");
  CameraMgr::mainCam()->SetOrthographic(false);
  EXPECT_EQ(Press(At(0, 0), At(0, 0), 1), "down up ");
}

TEST_F(WorldInput, APressOverTheUiNeverReachesTheWorld) {
  Add(root);
  RunFrames();
  // The start of the press decides: begun at 40, over the element, it stays unheard, while one
  // begun at 60 clicks even when released at 40.
  EXPECT_EQ(Press(At(40, 0), At(60, 0), 1), "");
  EXPECT_EQ(Press(At(60, 0), At(40, 0), 1), "down up click ");

  Input::FeedMouseButton(PointerButton::Primary, true, At(0, 0));
  Input::FeedMouseButton(PointerButton::Primary, false, At(0, 0));
  RunFrames(2);
  EXPECT_EQ(heard, "");
}

// Finger 5 measures from its start: (3, 4) gives 5, then (10, 0) gives 10. With two down, the
// change of their gap counts: 100 to 130 is 30, then 110 is -20. Finger 2, left alone, measures
// from where it last was, so 7.
TEST_F(WorldInput, AnyFingerDragsFromItsStartAndTwoPinchStepByStep) {
  std::vector<float> moves;
  EventMgr::Register(EventId::CS_OnTwoFingetMove, [&](float distance) { moves.push_back(distance); });
  PressAt({100, 100}, 5);
  MoveFingerTo({103, 104}, 5);
  MoveFingerTo({110, 100}, 5);
  PressAt({210, 100}, 2);
  MoveFingerTo({240, 100}, 2);
  MoveFingerTo({130, 100}, 5);
  ReleaseAt({130, 100}, 5);
  RunFrames();
  MoveFingerTo({240, 107}, 2);
  EXPECT_THAT(moves, ElementsAre(5, 10, 30, -20, 7));
}

TEST_F(WorldInput, TheXSliderDragsWithinItsLimitsAndForgetsAPressWhenDisabled) {
  auto& slider = *CameraMgr::mainCam()->object()->AddComponent<CamXSlider>();
  slider.SetPosLimit(-3, 0, 3, 0);
  PressAt(At(0, 0));
  MoveFingerTo(At(120, 50));
  EXPECT_THAT(slider.transform()->position(), IsNear(-2, 0, 0));
  MoveFingerTo(At(240, 50));
  EXPECT_THAT(slider.transform()->position(), IsNear(-3, 0, 0));

  // The release comes while the slider is off, so a press it still remembered would drag the
  // camera back towards 0 below.
  slider.SetEnabled(false);
  ReleaseAt(At(240, 50));
  slider.SetEnabled(true);
  Input::FeedMouseMove(At(0, 0));
  RunFrames(2);
  EXPECT_THAT(slider.transform()->position(), IsNear(-3, 0, 0));
}

TEST_F(WorldInput, TheXYSliderEasesAgainstTheDragAndTowardsTheScenesDepth) {
  auto& slider = *CameraMgr::mainCam()->object()->AddComponent<CamXYSlider>();
  slider.SetPosLimit(-10, -10, 10, 1);
  slider.SetSpeed(15);
  PressAt(At(0, 0));
  slider.SetCamInitPos({9, 9, -8});
  MoveFingerTo(At(90, -120));
  // One frame covers 15 / 30 of the way, so z gets to -4 on its way to -8, and y to half of its
  // limit 1.
  EXPECT_THAT(slider.transform()->position(), IsNear(-1.5f, 0.5f, -4));
}

TEST(ETouch, TheStickAngleCountsFromUpTowardsTheRight) {
  std::vector<float> angles;
  const auto note = [&](float angle) { angles.push_back(angle); };
  EventMgr::Register(EventId::CS_JoystickBegin, note);
  // The 1000 marks an update and -1 the end, so one list proves both order and angles.
  EventMgr::Register(EventId::CS_JoystickUpdate, [&](float angle) { note(1000 + angle); });
  EventMgr::Register(EventId::CS_JoystickEnd, [&] { note(-1); });
  ETouch& stick = *SceneObject::Create("stick")->AddComponent<ETouch>();
  stick._OnMoveStart(1, 0);
  stick._OnMove(0, -1);
  stick._OnMoveEnd();
  EXPECT_THAT(angles, ElementsAre(FloatEq(90), FloatEq(1180), -1));
}

}  // namespace
}  // namespace vostrel
