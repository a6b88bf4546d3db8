#pragma once

#include <memory>
#include <vector>

#include "engine/render/painter.h"

namespace vostrel {

/// A graphic's triangles in its own space, three vertices each. A quad is six: top left, top right, bottom right,
/// bottom right, bottom left, top left.
using CanvasMesh = std::vector<Vertex2D>;

void AddQuad(CanvasMesh& mesh, const Vertex2D& topLeft, const Vertex2D& topRight, const Vertex2D& bottomRight,
             const Vertex2D& bottomLeft);
void AddQuad(CanvasMesh& mesh, const Rect& area, const Rect& uv, Color32 color);

/// Triangles with what they are drawn with.
struct MeshLayer {
  CanvasMesh mesh;
  std::shared_ptr<Material> material;
  std::shared_ptr<Texture> texture;
  std::shared_ptr<Texture> alphaTexture;
};

}  // namespace vostrel
