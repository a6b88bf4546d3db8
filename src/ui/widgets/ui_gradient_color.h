#pragma once

#include <array>

#include "engine/canvas/mesh_effect.h"

namespace vostrel {

enum class GradientDirection { Vertical, Horizontal };

/// What a gradient spans: each glyph, all the vertices, or the graphic's rectangle.
enum class GradientMode { TextSelf, TextAll, RectSize };

/// Multiplies a graphic's colours by a gradient that runs downwards or to the right; across a rectangle, to the left.
class UIGradientColor : public MeshEffect {
 public:
  void ModifyMesh(CanvasMesh& mesh) override;

  void Fields(FieldList& fields) override;

 private:
  void _Shade(Vertex2D& vertex, float t) const;
  void _ShadeEachQuad(CanvasMesh& mesh) const;
  /// From the coordinate at which the gradient begins to that at which it ends.
  void _ShadeAlong(CanvasMesh& mesh, int axis, float begin, float end) const;

  GradientDirection _direction = GradientDirection::Vertical;
  GradientMode _mode = GradientMode::TextSelf;
  std::array<Color, 2> _gradient{Color::kWhite, Color::kWhite};
};

}  // namespace vostrel
