#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/assets/texture.h"

namespace vostrel {

class RenderTexture;
class Surface;

struct DrawStatistics {
  int drawCalls = 0;
  int triangles = 0;
};

struct GraphicsDriver {
  std::string name;
  std::string vendor;
};

/// Makes pictures of the scene as it stands. Nothing else in the engine needs a graphics driver, and the driver is not
/// touched until a window is attached or a picture is asked for.
class Graphics {
 public:
  /// Does all the work of a picture short of the driver, and says what it would take.
  static DrawStatistics Measure();

  /// Draws the screen, offscreen when there is no window, and reads it back. Throws `GraphicsError`.
  static Bitmap Capture();
  /// Likewise, but reads back a texture that a camera draws into.
  static Bitmap Capture(const RenderTexture& texture);

  /// Makes the surface's context the one to draw with for the rest of the process.
  static void Attach(std::unique_ptr<Surface> surface);
  /// Draws the screen and shows it in the attached window.
  static void Present();

  /// Nothing while the driver has not been touched.
  static std::optional<GraphicsDriver> driver();
};

}  // namespace vostrel
