/*
 * Drives buttons, toggles, sliders and scroll areas with simulated pointer input and checks the
 * state and notifications that follow. Small subclasses record the change callbacks, so a test can
 * check their order and also that none came. Input is fed at canvas points through At, and frames
 * are run where fades, coasting or late reports need time to pass. The scrolling tests share a
 * fixture that sets up a vertical area and records the positions it reports.
 */
#include <string>
#include <vector>

#include "engine/canvas/scroll_area.h"
#include "engine/canvas/slider.h"
#include "engine/canvas/toggle.h"
#include "engine/loop/time.h"
#include "stage.h"
#include "support/frames.h"
#include "support/pointer.h"

namespace vostrel {
namespace {

using Controls = Stage;

struct NotingGroup : ToggleGroup {
  std::string changes;
  // Appends the toggle's name and its new state, so the string also shows which toggle changed
  // first.
  void OnToggleChanged(Toggle& toggle, bool isOn) override { changes += toggle.object()->name() + (isOn ? "+" : "-"); }
};

struct NotingSlider : Slider {
  std::vector<float> values;
  void OnValueChanged(float value) override { values.push_back(value); }
};

TEST_F(Controls, ButtonFadesToItsStateAndClicksOnlyWhileInteractable) {
  auto& image = Add(root);
  auto& button = *image.object()->AddComponent<Button>();
  int clicks = 0;
  button.onClick.Add([&] { ++clicks; });
  // With the time scale at 0, the fade can finish only if it runs on unscaled time.
  Time::SetTimeScale(0);

  PressAt(At(0, 0));
  RunFrames(1);
  EXPECT_EQ(button.state(), SelectionState::Pressed);
  // One frame covers about a third of the way from 1 to 0.78; after four more the tint equals the
  // target exactly.
  EXPECT_NEAR(image.tint().r, 0.93f, 0.01f);
  RunFrames(4);
  EXPECT_EQ(image.tint().r, 0.78f);
  ReleaseAt(At(0, 0));
  EXPECT_EQ(button.state(), SelectionState::Selected);

  // Neither a click with the secondary button nor a tap while not interactable may count, so the
  // first press remains the one click.
  for (const bool isDown : {true, false}) Input::FeedMouseButton(PointerButton::Secondary, isDown, At(0, 0));
  RunFrames(2);
  button.SetInteractable(false);
  Tap(At(0, 0));
  EXPECT_EQ(clicks, 1);
  button.SetEnabled(false);
  RunFrames(1);
  EXPECT_EQ(image.tint(), Color::kWhite);
}

TEST_F(Controls, ToggleGroupKeepsExactlyOneOn) {
  auto& group = *root.AddComponent<NotingGroup>();
  auto& mark = Add(root, {0, 300});
  auto& a = *Add(root, {-100, 0}, {100, 100}, "a").object()->AddComponent<Toggle>();
  auto& b = *Add(root, {100, 0}, {100, 100}, "b").object()->AddComponent<Toggle>();
  a.SetCheckMark(&mark);
  a.SetGroup(&group);
  b.SetGroup(&group);

  Tap(a.rectTransform());
  Tap(b.rectTransform());
  Tap(b.rectTransform());
  // Choosing b switches a off first and then b on. The second tap on b changes nothing, because
  // the group does not let its last toggle go off.
  EXPECT_EQ(group.changes, "a+a-b+");
  EXPECT_TRUE(b.isOn());
  RunFrames(4);
  EXPECT_EQ(mark.tint().a, 0);

  // The silent form still switches b off but notes nothing, so the string grows again just with
  // the tap that the group now allows to switch a off.
  a.SetIsOn(true, false);
  EXPECT_FALSE(b.isOn());
  group.SetAllowsSwitchOff(true);
  Tap(a.rectTransform());
  EXPECT_EQ(group.changes, "a+a-b+a-");
}

TEST_F(Controls, SliderJumpsToAPressAndFollowsAGrabbedHandle) {
  auto& slider = *Add(root, {}, {200, 20}).object()->AddComponent<NotingSlider>();
  RectTransform& fill = *Add(*slider.object(), {}, {0, 0}).rectTransform();
  RectTransform& handle = *Add(*slider.object(), {}, {40, 0}).rectTransform();
  slider.SetFill(&fill);
  slider.SetHandle(&handle);
  slider.SetRange(0, 100, true);

  // The track runs from -100 to 100, so a press at 50 gives 150 / 200, or 75.
  Tap(At(50, 0));
  EXPECT_EQ(fill.rect().width, 150);
  // The handle is centred at 50 and grabbed 15 to the right of that. The grip is kept, so a move
  // of -4 puts it at 46, which is 73, rather than jumping to the pointer.
  Drag(At(65, 0), At(61, 0), 1);
  Drag(At(46, 0), At(300, 0), 1);
  // Clamped to 100, which the slider already holds, so no notification follows. The next call
  // rounds 10.4 to 10 silently, and right to left that places the handle at 100 - 20 = 80.
  slider.SetValue(1000);
  slider.SetValue(10.4f, false);
  EXPECT_EQ(slider.values, (std::vector<float>{75, 73, 100}));

  slider.SetDirection(TrackDirection::RightToLeft);
  EXPECT_NEAR(handle.localPosition().x, 80, 0.01f);
}

/// A view 200 high over a content 1000 high that hangs from its top.
class Scrolling : public Stage {
 protected:
  Scrolling() {
    content.SetAnchors({0.5f, 1}, {0.5f, 1});
    content.SetPivot({0.5f, 1});
    content.SetAnchoredPosition({0, 0});
    area.SetContent(&content);
    area.SetAxes(false, true);
    // Lets the area settle before the listener is added, so that its first report is not recorded.
    RunFrames(1);
    area.onValueChanged.Add([this](Vector2 position) { reported.push_back(position.y); });
  }

  float offset() const { return content.anchoredPosition().y; }

  // Must stay declared before content, whose initializer uses it.
  ScrollArea& area = *Add(root, {}, {200, 200}).object()->AddComponent<ScrollArea>();
  RectTransform& content = *AddRect(*area.object(), {}, {200, 1000}).MakeRect();
  std::vector<float> reported;
};

TEST_F(Scrolling, AFlingCoastsToRestAndATouchStopsIt) {
  Drag(At(0, -50), At(30, 50));
  const float released = offset();
  EXPECT_NEAR(released, 80, 25);
  RunFrames(150);
  EXPECT_GT(offset(), released + 100);
  // The speed must end at exactly zero and not just fade towards it.
  EXPECT_EQ(area.velocity(), Vector2{});
  EXPECT_EQ(content.anchoredPosition().x, 0);

  Drag(At(0, -50), At(0, 50));
  // Touches the content while it still coasts.
  Tap(At(0, 0));
  const float stopped = offset();
  RunFrames(5);
  EXPECT_EQ(offset(), stopped);
}

TEST_F(Scrolling, APullPastTheEndResistsAndSpringsBack) {
  PressAt(At(0, 90));
  MoveFingerTo(At(0, 70));
  // The finger goes 200 further past the end, but the content gives way by just about 71.
  MoveFingerTo(At(0, -130));
  EXPECT_TRUE(area.isDragging());
  EXPECT_NEAR(offset(), -71, 1);
  ReleaseAt(At(0, -130));
  RunFrames(40);
  EXPECT_NEAR(offset(), 0, 0.02f);
  reported.clear();
  RunFrames(5);
  EXPECT_TRUE(reported.empty());

  area.SetLimit(ScrollLimit::Clamped);
  Drag(At(0, 90), At(0, -90));
  EXPECT_NEAR(offset(), 0, 0.02f);
}

TEST_F(Scrolling, AnyMoveOfTheContentIsReportedInTheLateUpdate) {
  content.SetAnchoredPosition({0, 200});
  EXPECT_TRUE(reported.empty());
  RunFrames(3);
  // One report for one move, although three frames ran. The content can travel 1000 - 200 = 800,
  // and 1 is the top, so 200 gives 1 - 200 / 800 = 0.75.
  EXPECT_EQ(reported, std::vector{0.75f});
}

TEST_F(Scrolling, ScrollbarAndContentFollowEachOther) {
  auto& bar = *Add(root, {200, 0}, {20, 200}).object()->AddComponent<Scrollbar>();
  bar.SetDirection(TrackDirection::BottomToTop);
  bar.SetHandle(Add(*bar.object(), {}, {0, 0}).rectTransform());
  area.SetScrollbar(1, &bar);
  content.SetSizeDelta({200, 800});
  RunFrames(1);
  EXPECT_EQ(bar.size(), 0.25f);
  EXPECT_EQ(bar.value(), 1);

  // The handle is a quarter of 200, or 50, which leaves 150 to travel. Moving 75 is half of that,
  // and half of the content's 600 is 300.
  Drag(At(200, 90), At(200, 15));
  EXPECT_NEAR(offset(), 300, 0.01f);
  bar.SetValue(0);
  EXPECT_NEAR(offset(), 600, 0.01f);
}

TEST_F(Scrolling, ADragThatAHiddenItemPassedOnStillEnds) {
  // Passes the start of the drag on and then hides itself, so the object under the finger is
  // inactive when the release comes. The area must still learn that the drag is over.
  struct Relay : DragBehaviour {
    void OnBeginDrag(const PointerEvent& event) override {
      object()->GetComponentInParent<ScrollArea>()->OnBeginDrag(event);
      object()->SetActive(false);
    }
  };
  Add(*area.object()).object()->AddComponent<Relay>();
  PressAt(At(0, 0));
  MoveFingerTo(At(0, 20));
  EXPECT_TRUE(area.isDragging());
  ReleaseAt(At(0, 20));
  EXPECT_FALSE(area.isDragging());
}

TEST_F(Scrolling, HidingByScaleKeepsThePlace) {
  content.SetAnchoredPosition({0, 300});
  // A scale of zero must not be taken for a change of the view's size, which would move the
  // content.
  area.transform()->SetLocalScale({0, 0, 0});
  RunFrames(10);
  EXPECT_EQ(offset(), 300);
}

}  // namespace
}  // namespace vostrel
