#pragma once

#include "engine/canvas/canvas_mesh.h"

namespace vostrel {

/// What an image needs to know of its sprite, in canvas units.
struct SpriteShape {
  Rect uv{0, 0, 1, 1};
  Vector2 size{1, 1};
  Vector4 border{};  ///< Left, bottom, right, top.
};

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

/// The share of a picture that a filled image shows.
struct Fill {
  FillMethod method = FillMethod::Radial360;
  /// Where the fill starts, counted from 0. Horizontal: left, right. Vertical: bottom, top. Radial90: bottom left, top
  /// left, top right, bottom right. Radial180: bottom, left, top, right. Radial360: bottom, right, top, left.
  int origin = 0;
  bool clockwise = true;
  float amount = 1;
};

/// The corners keep their size, as far as the area has room for them, and the rest stretches.
void AddSlicedPicture(CanvasMesh& mesh, const Rect& area, const SpriteShape& shape, Color32 color);
/// The corners keep their size and the rest repeats from the bottom left.
void AddTiledPicture(CanvasMesh& mesh, const Rect& area, const SpriteShape& shape, Color32 color);
void AddFilledPicture(CanvasMesh& mesh, const Rect& area, const SpriteShape& shape, const Fill& fill, Color32 color);

}  // namespace vostrel
