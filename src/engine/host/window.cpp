#include "engine/host/window.h"

#include <algorithm>

#include <SDL.h>

#include "engine/canvas/input.h"
#include "engine/host/host_settings.h"
#include "engine/loop/application.h"
#include "engine/render/graphics.h"
#include "engine/render/screen.h"
#include "engine/render/surface.h"

namespace vostrel {
namespace {

std::optional<PointerButton> ButtonOf(int button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return PointerButton::Primary;
    case SDL_BUTTON_RIGHT:
      return PointerButton::Secondary;
    case SDL_BUTTON_MIDDLE:
      return PointerButton::Middle;
    default:
      return std::nullopt;
  }
}

std::optional<Key> KeyOf(SDL_Keycode code) {
  switch (code) {
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_DELETE:
      return Key::Delete;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_HOME:
      return Key::Home;
    case SDLK_END:
      return Key::End;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_ESCAPE:
      return Key::Escape;
    default:
      return std::nullopt;
  }
}

}  // namespace

Window::Window(int width, int height) {
  // `Input` mirrors the first touch on the mouse itself.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  std::unique_ptr<Surface> surface = Surface::OnDesktop("Vostrel", width, height);
  _window = surface->window();
  Graphics::Attach(std::move(surface));
  FitScreen();
}

void Window::PollEvents() {
  if (Input::wantsText() != (SDL_IsTextInputActive() == SDL_TRUE)) {
    Input::wantsText() ? SDL_StartTextInput() : SDL_StopTextInput();
  }
  HostSettings::Current().keepsScreenAwake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
  for (SDL_Event event; SDL_PollEvent(&event) != 0;) Handle(event);
  FitScreen();
}

void Window::Present() const {
  if (!_minimised) Graphics::Present();
}

void Window::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      return Application::Quit();
    case SDL_WINDOWEVENT:
      return HandleWindowEvent(event.window.event);
    case SDL_MOUSEMOTION:
      return Input::FeedMouseMove(ScreenPointOf(event.motion.x, event.motion.y));
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (const std::optional<PointerButton> button = ButtonOf(event.button.button)) {
        Input::FeedMouseButton(*button, event.button.state == SDL_PRESSED,
                               ScreenPointOf(event.button.x, event.button.y));
      }
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      return HandleFinger(event.tfinger);
    case SDL_TEXTINPUT:
      return Input::FeedText(event.text.text);
    case SDL_KEYDOWN:
      if (const std::optional<Key> key = KeyOf(event.key.keysym.sym)) Input::FeedKey(*key);
      return;
    default:
      return;
  }
}

void Window::HandleWindowEvent(int kind) {
  switch (kind) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
      return Application::SetFocused(kind == SDL_WINDOWEVENT_FOCUS_GAINED);
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
      _minimised = kind == SDL_WINDOWEVENT_MINIMIZED;
      return Application::SetPaused(_minimised);
    default:
      return;
  }
}

void Window::HandleFinger(const SDL_TouchFingerEvent& event) {
  auto finger = std::ranges::find(_fingers, event.fingerId);
  if (finger == _fingers.end()) {
    if (event.type != SDL_FINGERDOWN) return;
    finger = std::ranges::find(_fingers, std::optional<std::int64_t>());
    if (finger == _fingers.end()) finger = _fingers.emplace(finger);
    *finger = event.fingerId;
  }
  const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                           : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
  Input::FeedTouch(static_cast<int>(finger - _fingers.begin()), phase, Scale({event.x, 1 - event.y}, Screen::size()));
  if (phase == TouchPhase::Ended) finger->reset();
}

void Window::FitScreen() const {
  int width = 0;
  int height = 0;
  SDL_GL_GetDrawableSize(_window, &width, &height);
  Screen::SetSize(width, height);
}

Vector2 Window::ScreenPointOf(int x, int y) const {
  // On a dense display the window's units are larger than pixels.
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(_window, &width, &height);
  const Vector2 share{DivideOrZero(static_cast<float>(x) + 0.5f, static_cast<float>(width)),
                      1 - DivideOrZero(static_cast<float>(y) + 0.5f, static_cast<float>(height))};
  return Scale(share, Screen::size());
}

}  // namespace vostrel
