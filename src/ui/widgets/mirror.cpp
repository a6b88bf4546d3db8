/*
 * Turns a graphic's finished mesh into a mirrored one in two steps: the vertices are first moved
 * to make room for the reflection, then reflected copies are appended. How they move depends on
 * the image type, and the mirror type decides which axes take part. A change of type or size marks
 * the graphic dirty, so that its mesh is built anew. The meshes are plain triangle lists, three
 * vertices to a triangle.
 */
#include "ui/widgets/mirror.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/assets/sprite.h"
#include "engine/canvas/image.h"
#include "engine/scene/fields.h"

namespace vostrel {
namespace {

const ComponentRegistration<Mirror> kRegistration{"Mirror"};

constexpr size_t kMaxVertices = 8192;

bool IsAt(float coordinate, float edge) { return std::abs(coordinate - edge) < 1e-3f; }

void AppendReflection(CanvasMesh& mesh, int axis, float centre) {
  // Each call doubles the mesh, so a mirror on both axes ends with four times the vertices: at the
  // limit of 8192, that makes 32768.
  mesh.reserve(2 * mesh.size());
  // Backwards, so that the reflected triangles keep their winding.
  for (size_t i = mesh.size(); i-- > 0;) {
    Vertex2D vertex = mesh[i];
    vertex.position[axis] = 2 * centre - vertex.position[axis];
    mesh.push_back(vertex);
  }
}

// The last triangle is copied over a flat one and the mesh is cut by three. The index stays put
// after that, because the triangle just moved in has not been tested yet. The order of the
// triangles may change.
void RemoveFlatTriangles(CanvasMesh& mesh) {
  for (size_t i = 0; i + 2 < mesh.size();) {
    const Vector3 a = mesh[i].position, b = mesh[i + 1].position, c = mesh[i + 2].position;
    if (a == b || b == c || c == a) {
      for (size_t corner = 0; corner < 3; ++corner) mesh[i + corner] = mesh[mesh.size() - 3 + corner];
      mesh.resize(mesh.size() - 3);
    } else {
      i += 3;
    }
  }
}

/// What two borders leave of half a length; negative when they do not fit it.
float MiddleOfHalf(float length, float borders) { return length / 2 - std::min(borders, length); }

}  // namespace

void Mirror::SetMirrorType(MirrorType type) {
  if (std::exchange(_mirrorType, type) != type) MarkGraphicDirty();
}

void Mirror::SetNativeSize() {
  auto* image = dynamic_cast<Image*>(graphic());
  if (!image || !image->shownSprite()) return;
  const Vector2 size = image->shownSprite()->rect.size() / image->pixelsPerUnit();
  RectTransform* rect = rectTransform();
  // With both anchors at one point, the size delta is the size itself. A sprite of 64 by 32 units,
  // mirrored horizontally, gives 128 by 32.
  rect->SetAnchorMax(rect->anchorMin());
  rect->SetSizeDelta({_MirrorsX() ? 2 * size.x : size.x, _MirrorsY() ? 2 * size.y : size.y});
  MarkGraphicDirty();
}

void Mirror::ModifyMesh(CanvasMesh& mesh) {
  if (mesh.size() > kMaxVertices) return;
  const Rect area = rectTransform()->rect();
  const auto* image = dynamic_cast<const Image*>(graphic());
  // A graphic that is not an image counts as `Simple`, so the branches that read `image` are never
  // reached with a null pointer.
  const ImageType type = image ? image->type() : ImageType::Simple;
  if (type == ImageType::Sliced && image->hasBorder()) {
    _DrawSliced(mesh, area, image->shownSprite()->border * (1 / image->pixelsPerUnit()));
  } else if (type == ImageType::Simple || type == ImageType::Sliced) {
    _DrawSimple(mesh, area);
  } else if (type == ImageType::Tiled && image->shownSprite()) {
    _DrawTiled(mesh, area);
  }
}

void Mirror::_Move(CanvasMesh& mesh, auto moveX, auto moveY) const {
  for (Vertex2D& vertex : mesh) {
    if (_MirrorsX()) vertex.position.x = moveX(vertex.position.x);
    if (_MirrorsY()) vertex.position.y = moveY(vertex.position.y);
  }
}

void Mirror::_AppendReflections(CanvasMesh& mesh, Vector2 centre) const {
  if (_MirrorsY()) AppendReflection(mesh, 1, centre.y);
  if (_MirrorsX()) AppendReflection(mesh, 0, centre.x);
}

// With a centred pivot and a width of 100, x runs from -50 to 50 and is squeezed into -50 to 0. A
// height of 40 squeezes y from -20..20 into 0..20, the upper half. The reflection about the centre
// fills the rest.
void Mirror::_DrawSimple(CanvasMesh& mesh, const Rect& area) const {
  _Move(
      mesh, [&](float x) { return (area.x + x) / 2; }, [&](float y) { return (y - area.y) / 2; });
  _AppendReflections(mesh, area.center());
}

// Borders keep their size while they fit half the area. With a centred pivot, width 100 and
// borders of 10 and 20, the middle is 50 - 30 = 20: the right border moves from 30..50 to -20..0,
// and the left one stays. With borders of 40 each, the middle is -30, so the inner edges at -10
// and 10 both land on -25.
void Mirror::_DrawSliced(CanvasMesh& mesh, const Rect& area, Vector4 border) const {
  const Vector2 centre = area.center();
  const Vector2 middle{MiddleOfHalf(area.width, border.x + border.z), MiddleOfHalf(area.height, border.y + border.w)};
  const auto moveX = [&](float x) {
    if (middle.x >= 0) return x > centre.x ? area.x + x : x;
    if (IsAt(x, area.width / 2)) return 0.0f;
    if (x > centre.x) return area.x + x - middle.x / 2;
    return x > area.x ? x + middle.x / 2 : x;
  };
  const auto moveY = [&](float y) {
    if (middle.y >= 0) return y < centre.y ? y - area.y : y;
    if (IsAt(y, -area.height / 2)) return 0.0f;
    return y < centre.y ? middle.y / 2 + (y - area.y) : y - middle.y / 2;
  };
  _Move(mesh, moveX, moveY);
  // Where the inner edges have met, the middle part has no width or height left. Its triangles go
  // before the reflection would multiply them.
  RemoveFlatTriangles(mesh);
  _AppendReflections(mesh, centre);
}

void Mirror::_DrawTiled(CanvasMesh& mesh, const Rect& area) const {
  _Move(
      mesh, [&](float x) { return x + area.x; }, [&](float y) { return y - area.y; });
  _AppendReflections(mesh, area.center() * 2);
}

void Mirror::Fields(FieldList& fields) { fields("mirrorType", _mirrorType); }

}  // namespace vostrel
