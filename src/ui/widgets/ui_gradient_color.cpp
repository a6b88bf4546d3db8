/*
 * Tints the vertices of a canvas mesh by multiplying their colours with a two-colour gradient. The
 * mode decides how a vertex gets its position between the two: by its place in its quad, or by its
 * coordinate between two ends.
 */
#include "ui/widgets/ui_gradient_color.h"

#include <algorithm>

#include "engine/scene/fields.h"

namespace vostrel {
namespace {

const ComponentRegistration<UIGradientColor> kRegistration{"UIGradientColor"};

/// The gradient's position at each of a quad's six vertices.
constexpr std::array<float, 6> kDownwards{0, 0, 1, 1, 1, 0};
// Together the two tables fix the vertex order: top left, top right, bottom right, then bottom
// right, bottom left, top left.
constexpr std::array<float, 6> kRightwards{0, 1, 1, 1, 0, 0};

}  // namespace

void UIGradientColor::ModifyMesh(CanvasMesh& mesh) {
  // An empty mesh has no lowest or highest vertex to dereference below.
  if (mesh.empty()) return;
  const int axis = _direction == GradientDirection::Vertical ? 1 : 0;
  if (_mode == GradientMode::TextSelf) {
    _ShadeEachQuad(mesh);
  } else if (_mode == GradientMode::RectSize) {
    // The ends lie evenly about zero: at a height of 100, y = 50 gives 0 and y = -50 gives 1.
    const float half = rectTransform()->rect().size()[axis] / 2;
    _ShadeAlong(mesh, axis, half, -half);
  } else {
    const auto [low, high] = std::minmax_element(mesh.begin(), mesh.end(),
                                                 [&](auto& a, auto& b) { return a.position[axis] < b.position[axis]; });
    _ShadeAlong(mesh, axis, (axis == 1 ? high : low)->position[axis], (axis == 1 ? low : high)->position[axis]);
  }
}

void UIGradientColor::_Shade(Vertex2D& vertex, float t) const {
  vertex.color = ToColor32(ToColor(vertex.color) * Lerp(_gradient[0], _gradient[1], t));
}

void UIGradientColor::_ShadeEachQuad(CanvasMesh& mesh) const {
  const auto& corners = _direction == GradientDirection::Vertical ? kDownwards : kRightwards;
  for (size_t i = 0; i < mesh.size(); ++i) _Shade(mesh[i], corners[i % corners.size()]);
}

void UIGradientColor::_ShadeAlong(CanvasMesh& mesh, int axis, float begin, float end) const {
  for (Vertex2D& vertex : mesh) _Shade(vertex, InverseLerp(begin, end, vertex.position[axis]));
}

void UIGradientColor::Fields(FieldList& fields) {
  fields("direction", _direction);
  fields("mode", _mode);
  fields("gradient", _gradient);
}

}  // namespace vostrel
