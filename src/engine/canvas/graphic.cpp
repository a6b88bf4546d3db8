/*
 * Turns changes to a graphic into triangles in stages. Setters and scene callbacks collect dirt
 * bits and queue the graphic once; the canvas pass then calls Rebuild, which renews the local
 * mesh, materials and ancestry as the bits ask, and Place, which writes world positions and final
 * colours. Draw only hands over what Place left, cut into layers by the sizes of the meshes, so a
 * mesh must not change between the two. Changes of drawing order take a separate way, through the
 * canvases concerned.
 */
#include "engine/canvas/graphic.h"

#include <algorithm>
#include <span>
#include <utility>

#include "engine/assets/material.h"
#include "engine/base/immortal.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_pass.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/lookup.h"
#include "engine/canvas/masks.h"
#include "engine/canvas/mesh_effect.h"
#include "engine/loop/time.h"
#include "engine/scene/fields.h"

namespace vostrel {
namespace {

struct SharedMaterial {
  std::shared_ptr<Material> material = std::make_shared<Material>(Shader::Find("UI/Default"));
};

Color32 Multiply(Color32 a, Color32 b) {
  // Adding 127 rounds to the nearest value: 100 * 130 / 255 is 50.98 and gives 51, where plain
  // division would give 50. Multiplying by 255 changes nothing.
  const auto product = [](unsigned x, unsigned y) { return static_cast<std::uint8_t>((x * y + 127) / 255); };
  return {product(a.r, b.r), product(a.g, b.g), product(a.b, b.b), product(a.a, b.a)};
}

/// Mesh effects and overflowing text reach beyond the rectangle.
bool ReachesInto(const Rect& area, const Rect& ownRect, const CanvasMesh& placed) {
  Vector2 low = ownRect.min();
  Vector2 high = ownRect.max();
  for (const Vertex2D& vertex : placed) {
    low = {std::min(low.x, vertex.position.x), std::min(low.y, vertex.position.y)};
    high = {std::max(high.x, vertex.position.x), std::max(high.y, vertex.position.y)};
  }
  // A clip area without width or height shows nothing, whatever the overlap test would say of
  // touching edges.
  return area.width > 0 && area.height > 0 && area.Overlaps(Rect::Between(low, high));
}

}  // namespace

void Graphic::SetColor(Color color) {
  if (_color == color) return;
  _color = color;
  MarkVerticesDirty();
}

void Graphic::FadeTint(Color target, float seconds) {
  // A fade that interrupts another starts from the tint reached so far, so there is no jump.
  _fadeFrom = _tint;
  _fadeTo = target;
  _fadeStart = Time::unscaledTime();
  _fadeSeconds = isActiveAndEnabled() && _tint != target ? seconds : 0;
  // A step may still be queued from an earlier fade. It finds a duration of 0, takes the progress
  // as 1 and sets this same target.
  if (_fadeSeconds <= 0) {
    SetTint(target);
  } else if (!std::exchange(_isFading, true)) {
    CanvasPass::EnqueueFade(*this);
  }
}

void Graphic::StepFade() {
  // For a fade of 0.5 seconds, 0.1 seconds after the start gives 0.2. The last step sets the
  // target itself, so no rounding error remains.
  const float progress = _fadeSeconds > 0 ? static_cast<float>(Time::unscaledTime() - _fadeStart) / _fadeSeconds : 1;
  _isFading = progress < 1;
  SetTint(_isFading ? Lerp(_fadeFrom, _fadeTo, progress) : _fadeTo);
  // Goes to the queue for the next pass, which makes it one step a pass.
  if (_isFading) CanvasPass::EnqueueFade(*this);
}

void Graphic::SetTint(Color tint) {
  if (_tint == tint) return;
  _tint = tint;
  Mark(kPlacement);
}

void Graphic::SetMaskable(bool maskable) {
  if (_maskable == maskable) return;
  _maskable = maskable;
  // The clip rectangle is looked up again in Rebuild, while the mask depth belongs to the canvas's
  // draw item, so the order is marked as well.
  Mark(kAncestry);
  MarkOrderDirty();
}

std::shared_ptr<Material> Graphic::material() { return _material ? _material : defaultMaterial(); }

void Graphic::SetMaterial(std::shared_ptr<Material> material) {
  if (_material == material) return;
  _material = std::move(material);
  MarkMaterialDirty();
}

std::shared_ptr<Material> Graphic::defaultMaterial() const { return Immortal<SharedMaterial>().material; }

Canvas* Graphic::canvas() const { return Canvas::Around(transform()); }

bool Graphic::AcceptsPoint(Vector2 screenPoint) const {
  if (!_maskable) return true;
  // Every masking level above must let the point through. On an object with both kinds, the clip
  // rectangle is the one tested.
  for (const Transform* above = MaskingParent(transform()); above != nullptr; above = MaskingParent(above)) {
    const CanvasElement* mask = EnabledOn<ClipRect>(above);
    if (mask == nullptr) mask = EnabledOn<StencilMask>(above);
    if (mask != nullptr && !ContainsScreenPoint(mask->rectTransform(), screenPoint)) return false;
  }
  return true;
}

void Graphic::MarkLayoutDirty() {
  if (isActiveAndEnabled()) LayoutGroup::MarkDirtyAround(transform());
}

void Graphic::MarkVerticesDirty() { Mark(kVertices); }

void Graphic::MarkMaterialDirty() { Mark(kMaterial); }

void Graphic::MarkAllDirty() {
  MarkLayoutDirty();
  MarkVerticesDirty();
  MarkMaterialDirty();
}

void Graphic::Mark(Dirt dirt) {
  // The bits are kept even while the graphic is hidden. OnEnable queues it, and the next Rebuild
  // then handles them together.
  _dirt |= dirt;
  if (_isQueued || !isActiveAndEnabled()) return;
  _isQueued = true;
  CanvasPass::Enqueue(*this);
}

void Graphic::MarkOrderDirty() {
  // The canvas that drew it so far has to drop it, and the one now around it has to take it in.
  // They may be the same.
  if (Canvas* former = _drawnBy.get()) former->MarkMoved(*this);
  if (isActiveAndEnabled()) Canvas::MarkMovedAround(*this);
}

void Graphic::PopulateMesh(CanvasMesh& mesh) {
  AddQuad(mesh, rectTransform()->rect(), {0, 0, 1, 1}, ToColor32(_color));
}

void Graphic::Rebuild() {
  // Cleared before any widget code runs, so a change made while the mesh is built queues the
  // graphic again for a later round instead of being lost.
  _isQueued = false;
  if (!isActiveAndEnabled()) return;
  const int dirt = std::exchange(_dirt, 0);
  if ((dirt & kAncestry) != 0) {
    _group = AlphaGroup::Covering(transform());
    _clip = _maskable ? ClipRect::Covering(transform()) : nullptr;
  }
  if ((dirt & kVertices) != 0) RebuildMesh();
  // New vertices can call for another texture, so both are asked for again after the mesh, even if
  // only the vertices were dirty.
  if ((dirt & (kVertices | kMaterial)) != 0) {
    _main.material = material();
    _main.texture = mainTexture();
    _main.alphaTexture = alphaTexture();
  }
}

void Graphic::RebuildMesh() {
  _main.mesh.clear();
  _extraLayers.clear();
  const Vector2 size = rectTransform()->rect().size();
  // A rectangle of negative size ends up with no triangles; one of size 0 is still populated.
  if (size.x < 0 || size.y < 0) return;
  PopulateMesh(_main.mesh);
  PopulateExtraLayers(_extraLayers);
  // Effects run in component order, each on the result of the one before. The list is read afresh
  // at each step, since an effect's code might change it and leave an iterator dangling.
  for (size_t i = 0; i < object()->components().size(); ++i) {
    auto* effect = dynamic_cast<MeshEffect*>(object()->components()[i].get());
    if (effect == nullptr || !effect->enabled()) continue;
    effect->ModifyMesh(_main.mesh);
    for (MeshLayer& layer : _extraLayers) effect->ModifyMesh(layer.mesh);
  }
}

void Graphic::Place() {
  static uint64_t lastRevision = 0;
  // The counter is shared by all graphics, so no two placings have the same number, and the one
  // passed along with the triangles tells them apart.
  _placedRevision = ++lastRevision;
  _placed.clear();
  if (!isActiveAndEnabled()) return;
  const Matrix4& matrix = transform()->localToWorld();
  Color tint = _tint;
  if (_group) tint.a *= _group->AlphaInThisRound();
  const Color32 factor = ToColor32(tint);
  const auto place = [&](const MeshLayer& layer) {
    for (Vertex2D vertex : layer.mesh) {
      vertex.position = matrix.TransformPoint(vertex.position);
      vertex.color = Multiply(vertex.color, factor);
      _placed.push_back(vertex);
    }
  };
  // An alpha that rounds to 0 leaves the placed list empty, and Draw then stops at once.
  if (factor.a > 0) {
    place(_main);
    for (const MeshLayer& layer : _extraLayers) place(layer);
  }
  _culled =
      _clip && !ReachesInto(_clip->AreaInThisRound().rect, TransformedBounds(rectTransform()->rect(), matrix), _placed);
}

void Graphic::Draw(Painter& painter, DrawState state) const {
  // The test for an empty list is also needed because a transparent graphic keeps its meshes, and
  // cutting their sizes out of an empty span would run past its end.
  if (_culled || _placed.empty()) return;
  if (const ClipRect* clip = _clip.get()) {
    state.clipped = true;
    state.clipRect = clip->_area.rect;
    state.clipSoftness = clip->_area.softness;
  }
  std::span<const Vertex2D> rest = _placed;
  const auto draw = [&](const MeshLayer& layer) {
    if (layer.mesh.empty()) return;
    state.material = (layer.material ? layer.material : _main.material).get();
    state.texture = layer.texture.get();
    state.alphaTexture = layer.alphaTexture.get();
    // With a main mesh of 6 vertices and a layer of 12, the first call takes vertices 0 to 5 and
    // the second 6 to 17, in the order in which Place appended them.
    painter.DrawKeptTriangles(state, rest.first(layer.mesh.size()), _placedRevision);
    rest = rest.subspan(layer.mesh.size());
  };
  draw(_main);
  for (const MeshLayer& layer : _extraLayers) draw(layer);
}

void Graphic::Fields(FieldList& fields) {
  fields("color", _color);
  fields("material", _material);
  fields("raycastTarget", _raycastTarget);
  fields("maskable", _maskable);
  fields("serializeFlags", _serializeFlags);
}

void Graphic::OnEnable() {
  // Called for its effect: a plain transform becomes a rectangle now, before anything measures it.
  rectTransform();
  Mark(kAncestry);
  MarkAllDirty();
  MarkOrderDirty();
}

void Graphic::OnDisable() {
  _depth = -1;
  // The canvas may keep its item until the next pass; with nothing placed, that item draws nothing
  // meanwhile.
  _placed.clear();
  MarkOrderDirty();
  // A canvas draws the first graphic of an object, which may be another one once this is gone.
  for (size_t i = 0; i < object()->components().size(); ++i) {
    const auto* other = dynamic_cast<const Graphic*>(object()->components()[i].get());
    if (other != nullptr && other != this) {
      Canvas::MarkOrderDirtyAround(transform());
      break;
    }
  }
}

void Graphic::OnRectChanged() {
  // Marked apart from the vertices because MarkVerticesDirty is virtual and an override may skip
  // it, while culling depends on the rectangle in any case.
  Mark(kPlacement);
  MarkVerticesDirty();
  MarkLayoutDirty();
}

// The mesh is in local space, so a move needs no rebuild.
void Graphic::OnPoseChanged() { Mark(kPlacement); }

// A new parent can mean another alpha group, clip rectangle or canvas.
void Graphic::OnParentChanged() {
  Mark(kAncestry);
  MarkOrderDirty();
}

void Graphic::MarkBelow(const Transform* top, Dirt dirt) {
  // An inactive graphic looks at its ancestry again when it is enabled.
  if (!top->object()->activeInHierarchy()) return;
  // Only one graphic of each object is marked, in line with the canvas, which draws only the
  // first.
  if (auto* graphic = top->object()->GetComponent<Graphic>()) graphic->Mark(dirt);
  for (Transform* child : top->children()) MarkBelow(child, dirt);
}

}  // namespace vostrel
