#include "engine/render/surface.h"

#include <algorithm>
#include <string>

#include <SDL.h>

namespace vostrel {
namespace {

/// Leaves room for the window's frame and the desktop's bars.
constexpr float kLargestShareOfDesktop = 0.9f;

[[noreturn]] void Fail(const std::string& reason) { throw GraphicsError("no usable graphics driver: " + reason); }

/// Left to itself with no display, SDL would fall back to a window that nobody could see or close. Null is the user's
/// own choice of driver.
const char* DesktopDriver() {
  if (SDL_GetHint(SDL_HINT_VIDEODRIVER)) return nullptr;
  if (SDL_getenv("WAYLAND_DISPLAY")) return "x11,wayland";
  if (!SDL_getenv("DISPLAY")) throw GraphicsError("there is no display to open a window on; try --headless");
  return "x11";
}

}  // namespace

std::unique_ptr<Surface> Surface::Offscreen() {
  std::unique_ptr<Surface> surface = StartVideo("offscreen");
  surface->Create("", 1, 1, SDL_WINDOW_HIDDEN);
  return surface;
}

std::unique_ptr<Surface> Surface::OnDesktop(const char* title, int width, int height) {
  std::unique_ptr<Surface> surface = StartVideo(DesktopDriver());
  float scale = 1;
  if (SDL_Rect desktop; SDL_GetDisplayUsableBounds(0, &desktop) == 0) {
    scale = std::min({1.0f, kLargestShareOfDesktop * static_cast<float>(desktop.w) / static_cast<float>(width),
                      kLargestShareOfDesktop * static_cast<float>(desktop.h) / static_cast<float>(height)});
  }
  const auto scaled = [scale](int side) { return std::max(1, static_cast<int>(static_cast<float>(side) * scale)); };
  surface->Create(title, scaled(width), scaled(height), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  // The host paces the frames itself.
  SDL_GL_SetSwapInterval(0);
  return surface;
}

Surface::~Surface() {
  if (_context) SDL_GL_DeleteContext(_context);
  if (_window) SDL_DestroyWindow(_window);
  SDL_VideoQuit();
}

void Surface::Swap() { SDL_GL_SwapWindow(_window); }

std::unique_ptr<Surface> Surface::StartVideo(const char* driver) {
  // Signals are the application's, and the entry points that the program links to are those of EGL contexts.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  if (SDL_VideoInit(driver) != 0) Fail(SDL_GetError());
  return std::unique_ptr<Surface>(new Surface);
}

void Surface::Create(const char* title, int width, int height, unsigned flags) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
    SDL_GL_SetAttribute(channel, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  _window =
      SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags | SDL_WINDOW_OPENGL);
  if (_window) _context = SDL_GL_CreateContext(_window);
  if (!_context) Fail(SDL_GetError());
}

}  // namespace vostrel
