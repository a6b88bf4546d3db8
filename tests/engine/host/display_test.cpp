/*
 * Drives a Display frame by frame, first without a window from a recorded input script, then with
 * an SDL window that is fed made-up events. The fixture writes the script to a file, opens the
 * display on it and counts the clicks of one button. RunTo then lets the display begin each frame
 * before the engine runs it, so input given for a frame is seen in that same frame.
 */
#include "engine/host/display.h"

#include <cstdlib>

#include <SDL.h>

#include "engine/base/files.h"
#include "engine/base/format.h"
#include "engine/base/json.h"
#include "engine/canvas/input.h"
#include "engine/canvas/pointer_system.h"
#include "engine/canvas/scroll_area.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/stage.h"
#include "engine/canvas/text/input_field.h"
#include "engine/host/host_options.h"
#include "engine/loop/application.h"
#include "engine/render/graphics.h"
#include "support/folders.h"
#include "support/frames.h"
#include "support/picture.h"

namespace vostrel {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

class DisplayTest : public Stage {
 protected:
  DisplayTest() {
    // The screen's middle is (375, 667), so this button is centred on (475, 867), the point that
    // the scripts tap.
    Add(root, {100, 200}).object()->AddComponent<Button>()->onClick.Add([this] { ++clicks; });
  }

  // A second call replaces both the script file and the display.
  void Open(std::string_view script, bool isHeadless = true) {
    display.emplace(HostOptions{.isHeadless = isHeadless, .inputFile = folder.Write("input.txt", script)});
  }

  // The frame number carries on between calls: RunTo(3) and then RunTo(8) runs frames 4 to 8.
  void RunTo(int last) {
    while (frame < last) {
      display->BeginFrame(++frame);
      RunFrames();
    }
  }

  // Declared before the display, so the folder outlives it when the fixture is torn down.
  TempFolder folder;
  std::optional<Display> display;
  int frame = 0;
  int clicks = 0;
};

TEST_F(DisplayTest, ARecordedTapClicksAButtonAndOnlyThatPressIsOverUi) {
  // The lines are out of order and include a comment, a carriage return and an empty line. The
  // second press, at 467, is 400 below the button, so it is neither over the UI nor a click.
  Open("# the button\n5 up 475 867\n3 down 475 867\r\n\n8 down 475 467\n9 up 475 467\n");
  RunTo(3);
  EXPECT_TRUE(PointerSystem::IsOverUi(0));
  EXPECT_EQ(clicks, 0);
  RunTo(8);
  EXPECT_FALSE(PointerSystem::IsOverUi(0));
  RunTo(10);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(Graphics::driver()) << "no picture was asked for";
}

TEST_F(DisplayTest, ARecordedDragScrollsOnAfterItsRelease) {
  auto& area = *Add(root, {}, {200, 200}).object()->AddComponent<ScrollArea>();
  RectTransform& content = *AddRect(*area.object(), {}, {200, 3000}).MakeRect();
  area.SetContent(&content);
  Open("2 down 375 600\n3 move 375 630\n4 move 375 660\n5 move 375 690\n6 up 375 690");
  RunTo(6);
  const float released = content.anchoredPosition().y;
  // The pointer travels 90, from 600 to 690, of which at least 60 must have reached the content.
  // After the release it has to coast on by more than 50.
  EXPECT_GE(released, 60);
  RunTo(30);
  EXPECT_GT(content.anchoredPosition().y, released + 50);
}

TEST_F(DisplayTest, RecordedTextReachesTheTappedInputField) {
  const auto& field = *Add(root).object()->AddComponent<InputField>();
  // The first text comes before any field is tapped and goes nowhere. In the last line one space
  // ends the command and the second belongs to the text.
  Open("1 text lost\n2 down 375 667\n3 up 375 667\n5 text 你好, you\n6 text  two");
  RunTo(7);
  EXPECT_EQ(field.text(), "你好, you two");
}

TEST_F(DisplayTest, AScreenshotShowsItsFrameAlsoWhenAPauseHoldsThatBack) {
  Open(Format("2 screenshot {0}/a b/shot.png\n3 pause\n3 screenshot {0}/paused.png\n4 resume", folder.path()));
  RunTo(2);
  const Picture picture(DecodePng(ReadFile(folder / "a b/shot.png").value()));
  // The button is the one white thing on the stage, 100 by 100 pixels.
  EXPECT_EQ(picture.Count({255, 255, 255}), 100 * 100);
  EXPECT_EQ(picture.at(475, 867), (Color32{255, 255, 255}));
  // The display is stepped by hand here, without running the engine's frame, and the picture asked
  // for in the paused frame must equal the one from frame 2.
  display->BeginFrame(3);
  EXPECT_TRUE(Application::isPaused());
  display->BeginFrame(4);
  EXPECT_FALSE(Application::isPaused());
  EXPECT_EQ(ReadFile(folder / "paused.png"), ReadFile(folder / "a b/shot.png"));
}

TEST_F(DisplayTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
  // The script itself is a file called input.txt, so no folder of that name can be made for the
  // picture.
  Open("1 screenshot " + folder / "input.txt/shot.png");
  RunTo(1);
  EXPECT_EQ(Application::exitStatus(), 1);
}

TEST_F(DisplayTest, AMalformedLineIsRefusedByItsNumber) {
  for (const std::string line :
       {"down 1 2", "-1 pause", "1 jump", "1 down 5", "1 up 1 2 3", "1 move nan 0", "1 screenshot"}) {
    EXPECT_THAT([&] { Open("1 pause\n" + line); }, ThrowsMessage<DataError>(HasSubstr("input.txt: line 2"))) << line;
  }
}

TEST_F(DisplayTest, AWindowNeedsADisplayAndADriver) {
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(variable);
  EXPECT_THAT([&] { Open("", false); }, ThrowsMessage<std::exception>(HasSubstr("there is no display")));
  // SDL's dummy driver opens a window but offers no graphics context, which gets past the first
  // check and fails at the second.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  EXPECT_THAT([&] { Open("", false); }, ThrowsMessage<std::exception>(HasSubstr("no usable graphics driver")));
}

class WindowTest : public DisplayTest {
 protected:
  WindowTest() {
    // SDL reads the variable when its video starts, so it has to be set before Open.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Open("", false);
    RunTo(1);
  }

  // Queues the events and runs one frame, in which the display picks them up.
  void Send(std::initializer_list<SDL_Event> events) {
    for (SDL_Event event : events) SDL_PushEvent(&event);
    RunTo(frame + 1);
  }

  static SDL_Event WindowEvent(Uint8 kind) { return {.window = {.type = SDL_WINDOWEVENT, .event = kind}}; }
  static SDL_Event Finger(Uint32 type, SDL_FingerID id) {
    return {.tfinger = {.type = type, .fingerId = id, .x = 0.25f, .y = 0.25f}};
  }
};

TEST_F(WindowTest, FitsTheDesktopAndItsMouseCountsFromTheTop) {
  EXPECT_LT(Screen::height(), 1334);
  EXPECT_NEAR(Screen::size().x / Screen::size().y, 750 / 1334.0f, 0.005f);
  // SDL counts the mouse from the top, so 867 from the bottom becomes 467, which is then scaled
  // down to the smaller window.
  const Vector2 point = Vector2{475, 1334 - 867} * canvas.scaleFactor();
  SDL_MouseButtonEvent button{.button = SDL_BUTTON_LEFT, .x = RoundToInt(point.x), .y = RoundToInt(point.y)};
  for (const bool isDown : {true, false}) {
    button.type = isDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    button.state = isDown ? SDL_PRESSED : SDL_RELEASED;
    Send({{.button = button}});
  }
  EXPECT_EQ(clicks, 1);
}

TEST_F(WindowTest, GivesEachFingerTheLowestFreeId) {
  // Finger 700 gets id 0 and 300 gets 1. Lifting 700 frees 0, the unknown 999 is ignored, and 500
  // then takes 0 but stands after the older touch.
  Send({Finger(SDL_FINGERDOWN, 700), Finger(SDL_FINGERDOWN, 300)});
  Send({Finger(SDL_FINGERUP, 700), Finger(SDL_FINGERMOTION, 999)});
  Send({Finger(SDL_FINGERDOWN, 500)});
  ASSERT_EQ(Input::touches().size(), 2U);
  EXPECT_EQ(Input::touches()[0].fingerId, 1);
  EXPECT_EQ(Input::touches()[1].fingerId, 0);
  // SDL's finger positions are fractions from the top, so 0.25 becomes 0.75 from the bottom.
  EXPECT_EQ(Input::touches()[1].position, Scale({0.25f, 0.75f}, Screen::size()));
}

TEST_F(WindowTest, MinimisingPausesAndClosingQuits) {
  Send({WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowEvent(SDL_WINDOWEVENT_MINIMIZED)});
  EXPECT_TRUE(Application::isPaused());
  EXPECT_FALSE(Application::isFocused());
  Send({WindowEvent(SDL_WINDOWEVENT_RESTORED), WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)});
  EXPECT_FALSE(Application::isPaused());
  EXPECT_TRUE(Application::isFocused());
  Send({{.type = SDL_QUIT}});
  EXPECT_TRUE(Application::isQuitRequested());
}

}  // namespace
}  // namespace vostrel
