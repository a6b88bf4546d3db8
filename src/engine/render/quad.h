#pragma once

#include <array>

#include "engine/render/painter.h"

namespace vostrel {

/// Two triangles that show the part `uv` of a texture. `right` and `up` run from `corner` along the whole sides.
inline std::array<Vertex2D, 6> MakeQuad(Vector3 corner, Vector3 right, Vector3 up, Color32 color, const Rect& uv) {
  const auto at = [&](float x, float y) {
    return Vertex2D{corner + right * x + up * y, color, uv.min() + Scale(uv.size(), {x, y}), uv.min(), uv.size()};
  };
  return {at(0, 1), at(1, 1), at(1, 0), at(1, 0), at(0, 0), at(0, 1)};
}

}  // namespace vostrel
