/*
 * Finds the group or clip rectangle that governs an object by walking up its parents, and combines
 * nested ones into one alpha or one area. Those results are kept for a round of the canvas pass,
 * so graphics under the same mask share the work. Setters of values mark graphics for new
 * placement, while switching a group or clip rectangle on or off marks their ancestry. Stencil
 * masks mark the canvas order instead.
 */
#include "engine/canvas/masks.h"

#include <algorithm>

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_pass.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/lookup.h"
#include "engine/math/scalar.h"
#include "engine/scene/fields.h"

namespace vostrel {
namespace {

const ComponentRegistration<AlphaGroup, ClipRect, StencilMask> kRegistration{"AlphaGroup", "ClipRect", "StencilMask"};

Rect Intersection(const Rect& a, const Rect& b) {
  const Vector2 low{std::max(a.x, b.x), std::max(a.y, b.y)};
  const Vector2 high{std::min(a.xMax(), b.xMax()), std::min(a.yMax(), b.yMax())};
  // Rectangles that do not meet give a size of 0, not a negative one: spans 0..10 and 20..30 give
  // low 20, high 10 and a width of 0.
  return {low.x, low.y, std::max(high.x - low.x, 0.0f), std::max(high.y - low.y, 0.0f)};
}

}  // namespace

void AlphaGroup::SetAlpha(float alpha) {
  alpha = Clamp01(alpha);
  // Compared after clamping, so setting 3 on a group that is already at 1 marks nothing.
  if (_alpha == alpha) return;
  _alpha = alpha;
  Graphic::MarkBelow(transform(), Graphic::kPlacement);
}

AlphaGroup* AlphaGroup::Covering(const Transform* transform) {
  for (; transform != nullptr; transform = transform->parent()) {
    if (auto* group = EnabledOn<AlphaGroup>(transform)) return group;
  }
  return nullptr;
}

float AlphaGroup::AlphaInThisRound() {
  // The first call in a round asks the outer group, which asks its own in turn; later calls reuse
  // the product. A group at 0.5 inside one at 0.4 gives 0.2.
  if (_round != CanvasPass::round()) {
    _round = CanvasPass::round();
    AlphaGroup* outer = Covering(transform()->parent());
    _inheritedAlpha = outer != nullptr ? outer->AlphaInThisRound() : 1;
  }
  return _alpha * _inheritedAlpha;
}

void AlphaGroup::Fields(FieldList& fields) { fields("alpha", _alpha); }

void AlphaGroup::OnEnable() { Graphic::MarkBelow(transform(), Graphic::kAncestry); }

void AlphaGroup::OnDisable() { Graphic::MarkBelow(transform(), Graphic::kAncestry); }

void ClipRect::SetSoftness(Vector2 softness) {
  _softness = softness;
  Graphic::MarkBelow(transform(), Graphic::kPlacement);
}

ClipRect* ClipRect::Covering(const Transform* transform) {
  // Starts above the object, so a clip rectangle never cuts the graphic on its own object.
  for (const Transform* above = MaskingParent(transform); above != nullptr; above = MaskingParent(above)) {
    if (auto* clip = EnabledOn<ClipRect>(above)) return clip;
  }
  return nullptr;
}

const ClipRect::Area& ClipRect::AreaInThisRound() {
  if (_round != CanvasPass::round()) {
    _round = CanvasPass::round();
    const Matrix4& matrix = transform()->localToWorld();
    _area.rect = TransformedBounds(rectTransform()->rect(), matrix);
    _area.softness = TransformedBounds({0, 0, _softness.x, _softness.y}, matrix).size();
    // Only the rectangle is narrowed by the outer clip; the softness stays this one's own.
    if (ClipRect* outer = Covering(transform())) _area.rect = Intersection(_area.rect, outer->AreaInThisRound().rect);
  }
  return _area;
}

void ClipRect::Fields(FieldList& fields) { fields("softness", _softness); }

void ClipRect::OnEnable() {
  rectTransform();
  Graphic::MarkBelow(transform(), Graphic::kAncestry);
}

void ClipRect::OnDisable() { Graphic::MarkBelow(transform(), Graphic::kAncestry); }

void ClipRect::OnRectChanged() { Graphic::MarkBelow(transform(), Graphic::kPlacement); }

void StencilMask::SetShowsGraphic(bool showsGraphic) {
  _showsGraphic = showsGraphic;
  Canvas::MarkOrderDirtyAround(transform());
}

void StencilMask::Fields(FieldList& fields) { fields("showsGraphic", _showsGraphic); }

void StencilMask::OnEnable() { Canvas::MarkOrderDirtyAround(transform()); }

void StencilMask::OnDisable() { Canvas::MarkOrderDirtyAround(transform()); }

const Transform* MaskingParent(const Transform* transform) {
  const auto* canvas = transform->object()->GetComponent<Canvas>();
  return canvas != nullptr && canvas->overrideSorting() ? nullptr : transform->parent();
}

}  // namespace vostrel
