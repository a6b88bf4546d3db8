#pragma once

namespace vostrel {

template <class... Args>
class Signal;

/// The state of the running program as a whole.
class Application {
 public:
  /// Asks for a quit at the end of the frame. A status other than 0 is kept over any later one. It is safe in a signal
  /// handler and on any thread.
  static void Quit(int exitStatus = 0);
  static bool isQuitRequested();
  static int exitStatus();

  /// The host reports these; a change reaches every woken component.
  static bool isPaused();
  static void SetPaused(bool paused);
  /// Raised on a pause, after every component has heard of it.
  static Signal<>& pausing();
  static bool isFocused();
  static void SetFocused(bool focused);

  /// The pace that the host keeps, in frames a second.
  static int targetFrameRate();
  static void SetTargetFrameRate(int rate);
};

}  // namespace vostrel
