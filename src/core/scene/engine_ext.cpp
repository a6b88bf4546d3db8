/*
 * Helpers for scene objects that check for absent ones before acting, so that callers can chain
 * calls or test the result. Most setters return what they were given, or null when nothing could
 * be done. The rest build paths and turn screen points into a rectangle's own coordinates.
 */
#include "core/scene/engine_ext.h"

#include <cmath>

#include "core/math/math_utility.h"
#include "engine/render/screen.h"
#include "engine/scene/instancing.h"
#include "engine/scene/layers.h"

namespace vostrel {
namespace {

// Setters of `Transform` fit this parameter too, because a pointer to a base's member converts to
// one of the derived class.
RectTransform* SetIfPresent(RectTransform* rect, void (RectTransform::*setter)(Vector3), Vector3 value) {
  if (IsAbsent(rect)) return nullptr;
  (rect->*setter)(value);
  return rect;
}

void SetChildrenVisible(Transform* trans, bool visible) {
  for (int i = 0; i < trans->childCount(); ++i) EngineExt::SetVisible(trans->GetChild(i), visible);
}

}  // namespace

const std::map<ChildAlignment, Vector2>& EngineExt::AnchorsValues() {
  using enum ChildAlignment;
  // Built at the first call and kept from then on, so the returned reference stays valid.
  static const std::map<ChildAlignment, Vector2> anchors{
      {UpperLeft, VECTOR2_LEFT_TOP},     {UpperCenter, VECTOR2_MIDDLE_TOP},    {UpperRight, VECTOR2_RIGHT_TOP},
      {LowerLeft, Vector2::kZero},       {LowerCenter, VECTOR2_MIDDLE_BOTTOM}, {LowerRight, VECTOR2_RIGHT_BOTTOM},
      {LeftCenter, VECTOR2_LEFT_MIDDLE}, {RightCenter, VECTOR2_RIGHT_MIDDLE},  {MiddleCenter, VECTOR2_CENTER},
  };
  return anchors;
}

Transform* EngineExt::SetVisible(Transform* trans, bool visible) {
  // The transform comes back only when the overload for its object reports success too.
  return !IsAbsent(trans) && SetVisible(trans->object(), visible) ? trans : nullptr;
}

void EngineExt::HideChilds(Transform* trans) { SetChildrenVisible(trans, false); }

void EngineExt::ShowChilds(Transform* trans) { SetChildrenVisible(trans, true); }

SceneObject* EngineExt::SetParent(SceneObject* object, Transform* parent, bool worldPositionStays) {
  if (IsAbsent(object) || IsAbsent(parent)) return nullptr;
  object->transform()->SetParent(parent, KeepFor(worldPositionStays));
  return object;
}

RectTransform* EngineExt::SetParentEx(RectTransform* rect, Transform* parent, bool worldPositionStays) {
  // Unlike `SetParent`, this returns the rectangle even when the parent is absent and nothing
  // moved.
  if (!IsAbsent(rect)) SetParent(rect->object(), parent, worldPositionStays);
  return rect;
}

SceneObject* EngineExt::AddChild(SceneObject* parent, const SceneObject* original, int layer) {
  if (IsAbsent(original)) return nullptr;
  SceneObject* child = Instantiate(*original);
  // Without a usable parent the copy is still returned, with its own placement and layer
  // untouched.
  if (IsAbsent(parent) || !SetParent(child, parent->transform(), false)) return child;
  // Local values are relative to the parent, so they are reset only once it is set.
  child->transform()->SetLocalPosition(Vector3::kZero);
  child->transform()->SetLocalRotation({});
  child->transform()->SetLocalScale(Vector3::kOne);
  // -1 takes over the parent's layer. Any other value outside the valid range, such as -2, leaves
  // the copy on the layer it came with.
  if (layer == -1) layer = parent->layer();
  if (layer >= 0 && layer < Layers::kCount) child->SetLayer(layer);
  return child;
}

RectTransform* EngineExt::SetLocalScale(RectTransform* rect, Vector3 scale) {
  return SetIfPresent(rect, &Transform::SetLocalScale, scale);
}

RectTransform* EngineExt::SetLocalPosition(RectTransform* rect, Vector3 position) {
  return SetIfPresent(rect, &Transform::SetLocalPosition, position);
}

RectTransform* EngineExt::SetPosition(RectTransform* rect, Vector3 position) {
  return SetIfPresent(rect, &Transform::SetPosition, position);
}

RectTransform* EngineExt::SetAnchoredPosition3D(RectTransform* rect, Vector3 position) {
  return SetIfPresent(rect, &RectTransform::SetAnchoredPosition3D, position);
}

RectTransform* EngineExt::SetLocalRotation(RectTransform* rect, Vector3 eulerAngles) {
  return SetIfPresent(rect, &Transform::SetLocalEulerAngles, eulerAngles);
}

std::string EngineExt::GetFullPath(const Transform* trans, const Transform* root) {
  std::string path;
  // The root's own name is left out: for C under B under A, root A gives "B/C". With a null root,
  // or one that is not an ancestor, the walk goes to the top and gives "A/B/C".
  for (; !IsAbsent(trans) && trans != root; trans = trans->parent()) {
    if (!path.empty()) path.insert(0, 1, '/');
    path.insert(0, trans->name());
  }
  return path;
}

Vector3 EngineExt::GetPosByOffset(const Transform* trans, Vector3 offset) {
  // There is no check here, so the transform must be present.
  return MathUtility::OffsetOnGround(trans->position(), trans->right(), trans->forward(), offset);
}

Vector3 EngineExt::Abs(Vector3 v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }

Vector2 EngineExt::ScreenPointToLocalPoint(RectTransform* rect, Vector2 screenPoint, float scaleFactor) {
  const Vector2 pivot = Unscale(rect->position(), rect->root()->localScale()).xy();
  // The point is measured from the screen's centre before scaling. On a 1000 by 600 screen with a
  // factor of 2 and a pivot at (20, 10), the point (700, 400) becomes (100, 50) and then (80, 40).
  // The factor must not be zero.
  return (screenPoint - Screen::size() * 0.5f) / scaleFactor - pivot;
}

bool EngineExt::RectangleContainsScreenPoint(RectTransform* rect, Vector2 screenPoint, float scaleFactor) {
  const Vector2 point = ScreenPointToLocalPoint(rect, screenPoint, scaleFactor);
  const Vector2 scale = rect->localScale().xy();
  // The point is relative to the pivot but not to the rectangle's own scale, so the bounds are
  // scaled instead. A minimum x of -50 and a width of 100 at scale 2 span -100 to 100, edges
  // included. Rotation plays no part.
  const Vector2 min = Scale(rect->rect().min(), scale);
  const Vector2 max = min + Scale(rect->rect().size(), scale);
  return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
}

}  // namespace vostrel
