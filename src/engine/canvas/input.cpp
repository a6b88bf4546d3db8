#include "engine/canvas/input.h"

#include <algorithm>
#include <array>
#include <deque>
#include <optional>
#include <vector>

#include "engine/base/immortal.h"

namespace vostrel {
namespace {

struct PointerReport {
  int fingerId;
  TouchPhase phase;
  PointerButton button;
  Vector2 position;
};

struct ButtonState {
  bool isHeld = false;
  bool wentDown = false;
  bool wentUp = false;
};

bool IsOver(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled; }

struct Devices {
  std::deque<PointerReport> reports;
  std::vector<KeyStroke> reportedKeys;

  Vector2 mousePosition;
  std::array<ButtonState, 3> buttons;
  bool usesMouse = false;
  std::optional<int> mirroredFinger;
  std::vector<Touch> touches;
  std::vector<KeyStroke> keyStrokes;
  bool wantsText = false;

  ButtonState& button(PointerButton which) { return buttons[static_cast<size_t>(which)]; }

  void SetButton(PointerButton which, bool isDown) {
    ButtonState& state = button(which);
    if (state.isHeld == isDown) return;
    state.isHeld = isDown;
    (isDown ? state.wentDown : state.wentUp) = true;
  }

  bool HasButtonChanged() const {
    return std::ranges::any_of(buttons, [](ButtonState state) { return state.wentDown || state.wentUp; });
  }

  // These two answer false for a report that has to wait for the next frame.

  bool TakeMouse(const PointerReport& report) {
    if (HasButtonChanged()) return false;
    if (mirroredFinger) return true;
    usesMouse = true;
    mousePosition = report.position;
    if (report.phase != TouchPhase::Moved) SetButton(report.button, report.phase == TouchPhase::Began);
    return true;
  }

  bool TakeTouch(const PointerReport& report) {
    const auto touch = std::ranges::find(touches, report.fingerId, &Touch::fingerId);
    if (touch == touches.end()) return report.phase != TouchPhase::Began || BeginTouch(report);
    if (touch->phase == TouchPhase::Began || IsOver(touch->phase)) return false;
    if (IsOver(report.phase)) {
      touch->phase = report.phase;
    } else if (report.position != touch->position) {
      touch->phase = TouchPhase::Moved;
    }
    touch->delta += report.position - touch->position;
    touch->position = report.position;
    if (mirroredFinger == report.fingerId) Mirror(*touch);
    return true;
  }

  bool BeginTouch(const PointerReport& report) {
    if (HasButtonChanged() && !mirroredFinger) return false;
    touches.push_back({report.fingerId, TouchPhase::Began, report.position, {}});
    if (touches.size() == 1 && !button(PointerButton::Primary).isHeld) Mirror(touches.front());
    return true;
  }

  void Mirror(const Touch& touch) {
    usesMouse = false;
    mousePosition = touch.position;
    mirroredFinger = IsOver(touch.phase) ? std::nullopt : std::optional(touch.fingerId);
    SetButton(PointerButton::Primary, mirroredFinger.has_value());
  }
};

Devices& State() { return Immortal<Devices>(); }

}  // namespace

void Input::FeedMouseMove(Vector2 position) {
  State().reports.push_back({kMouseFingerId, TouchPhase::Moved, PointerButton::Primary, position});
}

void Input::FeedMouseButton(PointerButton button, bool isDown, Vector2 position) {
  State().reports.push_back({kMouseFingerId, isDown ? TouchPhase::Began : TouchPhase::Ended, button, position});
}

void Input::FeedTouch(int fingerId, TouchPhase phase, Vector2 position) {
  State().reports.push_back({fingerId, phase, PointerButton::Primary, position});
}

void Input::FeedText(std::string text) { State().reportedKeys.push_back({Key::Text, std::move(text)}); }

void Input::FeedKey(Key key) { State().reportedKeys.push_back({key, {}}); }

void Input::Sample() {
  Devices& devices = State();
  for (ButtonState& button : devices.buttons) button.wentDown = button.wentUp = false;
  std::erase_if(devices.touches, [](const Touch& touch) { return IsOver(touch.phase); });
  for (Touch& touch : devices.touches) touch = {touch.fingerId, TouchPhase::Stationary, touch.position, {}};

  for (; !devices.reports.empty(); devices.reports.pop_front()) {
    const PointerReport& report = devices.reports.front();
    if (!(report.fingerId == kMouseFingerId ? devices.TakeMouse(report) : devices.TakeTouch(report))) break;
  }

  // Typing waits for the presses before it, which may be about to give a field the focus.
  devices.keyStrokes.clear();
  if (devices.reports.empty()) devices.keyStrokes.swap(devices.reportedKeys);
}

bool Input::IsFingerDown(int fingerId) {
  if (fingerId == kMouseFingerId) return IsMouseHeld();
  return std::ranges::any_of(State().touches,
                             [&](const Touch& touch) { return touch.fingerId == fingerId && !IsOver(touch.phase); });
}

Vector2 Input::mousePosition() { return State().mousePosition; }
bool Input::IsMouseHeld(PointerButton button) { return State().button(button).isHeld; }
bool Input::MouseWentDown(PointerButton button) { return State().button(button).wentDown; }
bool Input::MouseWentUp(PointerButton button) { return State().button(button).wentUp; }
bool Input::usesMouse() { return State().usesMouse; }
std::span<const Touch> Input::touches() { return State().touches; }
std::span<const KeyStroke> Input::keyStrokes() { return State().keyStrokes; }
bool Input::wantsText() { return State().wantsText; }
void Input::SetWantsText(bool wantsText) { State().wantsText = wantsText; }

}  // namespace vostrel
