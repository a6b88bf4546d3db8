/*
 * Drives a listener with simulated taps, presses and drags, and checks what reaches its window.
 * The fixture nests a cell with the listener in a list that counts drags, inside the panel that
 * carries the window, so what the window hears and what the list gets can be told apart. The clock
 * is fixed, so the waiting times do not depend on the machine's speed.
 */
#include "ui/events/ui_event_listener.h"

#include <gmock/gmock.h>

#include "engine/canvas/image.h"
#include "support/frames.h"
#include "support/pointer.h"
#include "ui/windows/raycast_targets.h"
#include "ui/windows/ui_event_base.h"
#include "ui/windows/ui_layer_mgr.h"
#include "ui/windows/ui_mgr.h"

namespace vostrel {
namespace {

using testing::ElementsAre;

/// A window that notes what its children raise.
struct Recorder : UIEventBase {
  void CancelDragDrop(SceneObject&) override {}
  void _OnTriggerEvent(SceneObject&, UIEventHandler& handler) override {
    // A note is the event's number, then " down" for a press, then the address: "4 down", or "10
    // item:7" for an address that begins with a space.
    heard.push_back(std::to_string(handler.eventType) + (handler.isPress ? " down" : "") + handler.url);
  }

  std::vector<std::string> heard;
};

struct DragCounter : DragBehaviour {
  void OnBeginDrag(const PointerEvent&) override { ++begun; }
  void OnEndDrag(const PointerEvent&) override { ++ended; }

  int begun = 0;
  int ended = 0;
};

class PointerListener : public testing::Test {
 protected:
  void SetUp() override {
    Time::UseFixedClock();
    UIMgr::InitRoot();
    Transform* panel = UILayerMgr::GetLayer(UILayerType::Normal).rectTransform();
    GUIHelper::AddGraphicRaycaster(panel->object());
    window = panel->object()->AddComponent<Recorder>();
    list = SceneObject::CreateRect("List", panel)->AddComponent<DragCounter>();
    listener = UIEventListener::GetListener(*SceneObject::CreateRect("Cell", list->transform()));
    listener->object()->AddComponent<Image>();
    listener->SetEventUI(*window);
    RunSeconds(1);
  }

  static constexpr Vector2 kCentre{375, 667};
  Recorder* window = nullptr;
  DragCounter* list = nullptr;
  UIEventListener* listener = nullptr;
};

TEST_F(PointerListener, AnAddressTakesThePlaceOfTheClick) {
  listener->SetEvent(UIEventType::OnClick);
  listener->SetEvent(UIEventType::OnUrl);
  std::string url;
  int doubleClicks = 0;
  listener->onClickUrl = [&](SceneObject&) { return url; };
  listener->onDoubleClick = [&](SceneObject&) { ++doubleClicks; };
  Tap(kCentre);
  url = " item:7";
  Tap(kCentre);
  // The first tap finds an empty address and raises the click, 1; the second finds one and raises
  // 10 instead. Together they still count as a double click.
  EXPECT_THAT(window->heard, ElementsAre("1", "10 item:7"));
  EXPECT_EQ(doubleClicks, 1);
}

TEST_F(PointerListener, OnlyAPressOfSixTenthsIsLong) {
  listener->SetEvent(UIEventType::OnLongPress);
  // The press of half a second leaves no note; both notes come from the second one.
  for (const float seconds : {0.5f, 0.7f}) {
    PressAt(kCentre);
    RunSeconds(seconds);
    ReleaseAt(kCentre);
  }
  EXPECT_THAT(window->heard, ElementsAre("4 down", "4"));
}

TEST_F(PointerListener, PassesDragsOnAndBlocksClicksForHalfASecond) {
  // The pointer goes down on the cell, but it is the list above it that has to see the drag.
  Drag(kCentre, kCentre + Vector2{40, 0});
  EXPECT_EQ(list->begun, 1);
  EXPECT_EQ(list->ended, 1);
  EXPECT_FALSE(window->IsRespondClickEvents());
  RunSeconds(0.5f);
  EXPECT_TRUE(window->IsRespondClickEvents());
}

}  // namespace
}  // namespace vostrel
