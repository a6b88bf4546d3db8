/*
 * Shadows and outlines are made by adding recoloured, shifted copies of a graphic's vertices to
 * its mesh. A changed setting only marks the graphic's vertices dirty; the copies are made when
 * ModifyMesh is called on a mesh.
 */
#include "engine/canvas/mesh_effect.h"

#include <algorithm>
#include <array>

#include "engine/canvas/graphic.h"
#include "engine/scene/fields.h"

namespace vostrel {
namespace {

const ComponentRegistration<ShadowEffect, OutlineEffect> kRegistration{"ShadowEffect", "OutlineEffect"};

}  // namespace

Graphic* MeshEffect::graphic() const { return object()->GetComponent<Graphic>(); }

void MeshEffect::MarkGraphicDirty() const {
  if (Graphic* target = graphic()) target->MarkVerticesDirty();
}

void ShadowEffect::SetEffectColor(Color color) {
  if (_color == color) return;
  _color = color;
  MarkGraphicDirty();
}

void ShadowEffect::SetDistance(Vector2 distance) {
  if (_distance == distance) return;
  _distance = distance;
  MarkGraphicDirty();
}

void ShadowEffect::ModifyMesh(CanvasMesh& mesh) { PutCopiesBehind(mesh, std::array{_distance}); }

void ShadowEffect::PutCopiesBehind(CanvasMesh& mesh, std::span<const Vector2> offsets) const {
  const size_t count = mesh.size();
  // The copies go in front of the originals in the list. The span below is taken only afterwards,
  // since the insertion may move the storage.
  mesh.insert(mesh.begin(), count * offsets.size(), Vertex2D{});
  const std::span<const Vertex2D> original = std::span(mesh).last(count);
  const Color32 color = ToColor32(_color);
  auto copy = mesh.begin();
  for (const Vector2 offset : offsets) {
    copy = std::transform(original.begin(), original.end(), copy, [&](Vertex2D vertex) {
      vertex.position += WithZ(offset);
      // The colour is replaced but the alpha is multiplied, so faded vertices cast fainter copies:
      // 128 and 100 give 50.
      vertex.color = {color.r, color.g, color.b, static_cast<std::uint8_t>(color.a * vertex.color.a / 255)};
      return vertex;
    });
  }
}

void ShadowEffect::Fields(FieldList& fields) {
  fields("color", _color);
  fields("distance", _distance);
}

void OutlineEffect::ModifyMesh(CanvasMesh& mesh) {
  const float x = distance().x;
  const float y = distance().y;
  // Four copies join the original, so 6 vertices become 30.
  PutCopiesBehind(mesh, std::array<Vector2, 4>{{{x, y}, {x, -y}, {-x, y}, {-x, -y}}});
}

}  // namespace vostrel
