/*
 * Appends quads to a mesh as two triangles that share the diagonal from top left to bottom right,
 * leaving the vertices already there in place.
 */
#include "engine/canvas/canvas_mesh.h"

namespace vostrel {

void AddQuad(CanvasMesh& mesh, const Vertex2D& topLeft, const Vertex2D& topRight, const Vertex2D& bottomRight,
             const Vertex2D& bottomLeft) {
  mesh.insert(mesh.end(), {topLeft, topRight, bottomRight, bottomRight, bottomLeft, topLeft});
}

void AddQuad(CanvasMesh& mesh, const Rect& area, const Rect& uv, Color32 color) {
  const auto corner = [color](float x, float y, float u, float v) {
    return Vertex2D{{x, y, 0}, color, {u, v}, {}, {}};
  };
  // The y axis points up, so yMax is the top edge in both the area and the uv.
  AddQuad(mesh, corner(area.x, area.yMax(), uv.x, uv.yMax()), corner(area.xMax(), area.yMax(), uv.xMax(), uv.yMax()),
          corner(area.xMax(), area.y, uv.xMax(), uv.y), corner(area.x, area.y, uv.x, uv.y));
}

}  // namespace vostrel
