#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/vector.h"

union SDL_Event;
struct SDL_TouchFingerEvent;
struct SDL_Window;

namespace vostrel {

/// The desktop's window: the screen takes its size, and its mouse, touches and keyboard are the player's. Minimising
/// it pauses the application, and closing it asks to quit.
class Window {
 public:
  /// Throws `GraphicsError`.
  Window(int width, int height);

  /// Passes on what has happened since the last call.
  void PollEvents();
  /// Draws the frame into the window, unless that is minimised.
  void Present() const;

 private:
  void Handle(const SDL_Event& event);
  void HandleWindowEvent(int kind);
  void HandleFinger(const SDL_TouchFingerEvent& event);
  void FitScreen() const;
  Vector2 ScreenPointOf(int x, int y) const;

  /// Owned by the graphics, along with its context.
  SDL_Window* _window = nullptr;
  bool _minimised = false;
  /// The device's name for each finger id in use; a free id holds nothing.
  std::vector<std::optional<std::int64_t>> _fingers;
};

}  // namespace vostrel
