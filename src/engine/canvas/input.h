#pragma once

#include <span>
#include <string>

#include "engine/math/vector.h"

namespace vostrel {

/// The finger id under which the mouse is known.
inline constexpr int kMouseFingerId = -1;

enum class PointerButton { Primary, Secondary, Middle };

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

/// One finger on the screen in this frame.
struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vector2 position;
  Vector2 delta;
};

/// The keys that edit text. `Text` stands for typed characters.
enum class Key { Text, Backspace, Delete, Left, Right, Home, End, Enter, Escape };

struct KeyStroke {
  Key key = Key::Text;
  std::string text;  // UTF-8
};

/// The state of the mouse, the touches and the keyboard, sampled once at the start of each frame. Positions are pixels
/// from the bottom left. While a finger is down, the mouse and its primary button mirror the first touch.
class Input {
 public:
  /// What the devices report between two frames. A press or release that would hide an earlier one of the same pointer
  /// waits for the following frame, so no tap is lost however short it is.
  static void FeedMouseMove(Vector2 position);
  static void FeedMouseButton(PointerButton button, bool isDown, Vector2 position);
  static void FeedTouch(int fingerId, TouchPhase phase, Vector2 position);
  static void FeedText(std::string text);
  static void FeedKey(Key key);

  /// Takes in what was reported. The pointer system calls it at the start of each frame.
  static void Sample();

  /// Whether a real mouse was the last to set the mouse's state.
  static bool usesMouse();
  static Vector2 mousePosition();
  static bool IsMouseHeld(PointerButton button = PointerButton::Primary);
  static bool MouseWentDown(PointerButton button = PointerButton::Primary);
  static bool MouseWentUp(PointerButton button = PointerButton::Primary);

  /// In the order in which they began; a touch is still listed in the frame in which it ends.
  static std::span<const Touch> touches();
  /// Whether that finger is on the screen, or for `kMouseFingerId` the primary button held.
  static bool IsFingerDown(int fingerId);

  /// This frame's typing, in order.
  static std::span<const KeyStroke> keyStrokes();

  /// Whether something is waiting for text, so that the host can offer a keyboard.
  static bool wantsText();
  static void SetWantsText(bool wantsText);
};

}  // namespace vostrel
