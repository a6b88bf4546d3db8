#pragma once

#include <memory>
#include <stdexcept>

struct SDL_Window;

namespace vostrel {

/// There is no display, or no driver that gives an OpenGL ES 3 context.
class GraphicsError : public std::runtime_error {
 public:
  using runtime_error::runtime_error;
};

/// An OpenGL ES 3 context, current on the main thread while it lives, and the window that it belongs to.
class Surface {
 public:
  /// Needs no display. Throws `GraphicsError`.
  static std::unique_ptr<Surface> Offscreen();
  /// A resizable window, shrunk in proportion where the desktop is too small for it. Throws `GraphicsError`.
  static std::unique_ptr<Surface> OnDesktop(const char* title, int width, int height);

  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  ~Surface();

  SDL_Window* window() const { return _window; }
  void Swap();

 private:
  Surface() = default;
  static std::unique_ptr<Surface> StartVideo(const char* driver);
  void Create(const char* title, int width, int height, unsigned flags);

  SDL_Window* _window = nullptr;
  void* _context = nullptr;
};

}  // namespace vostrel
