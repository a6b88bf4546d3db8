/*
 * Keeps a rectangle's stored values, its derived `_rect` and its local position in step. Setters
 * check their input, store it and end in `Arrange`, which derives the rest from the parent's
 * rectangle and passes a change of size or pivot on to the children.
 */
#include "engine/scene/rect_transform.h"

#include "engine/scene/scene_object.h"

namespace vostrel {

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  if (!Accepts(WithZ(min), "anchor") || !Accepts(WithZ(max), "anchor")) return;
  _anchorMin = min;
  _anchorMax = max;
  Arrange();
}

void RectTransform::SetSizeOnAxis(int axis, float size) {
  Vector2 delta = _sizeDelta;
  // Takes off what the anchors already span: for a size of 150 in a parent 200 wide, with anchors
  // at 0.25 and 0.75, the delta is 150 - 200 * 0.5 = 50.
  delta[axis] = size - ParentRect().size()[axis] * (_anchorMax[axis] - _anchorMin[axis]);
  SetSizeDelta(delta);
}

void RectTransform::SetAnchoredPosition3D(Vector3 position) {
  SetLocalPosition(WithZ(localPosition().xy(), position.z));
  SetAnchoredPosition(position.xy());
}

void RectTransform::SetOffsets(Vector2 min, Vector2 max) {
  if (!Accepts(WithZ(max - min), "size")) return;
  _sizeDelta = max - min;
  // The inverse of `offsetMin()`. For offsets 10 and -20 with pivot 0.5, the size delta is -30 and
  // the position 10 - 15 = -5.
  _anchoredPosition = min + Scale(_sizeDelta, _pivot);
  Arrange();
}

void RectTransform::FillParent() {
  // Written directly, so that `SetAnchors` arranges once for all four values.
  _sizeDelta = _anchoredPosition = Vector2::kZero;
  SetAnchors(Vector2::kZero, Vector2::kOne);
}

std::array<Vector3, 4> RectTransform::worldCorners() const {
  return {TransformPoint({_rect.x, _rect.y}), TransformPoint({_rect.x, _rect.yMax()}),
          TransformPoint({_rect.xMax(), _rect.yMax()}), TransformPoint({_rect.xMax(), _rect.y})};
}

Rect RectTransform::ParentRect() const {
  const RectTransform* above = parent() ? parent()->rectTransform() : nullptr;
  return above ? above->_rect : Rect{};
}

Vector2 RectTransform::AnchorPoint() const {
  const Rect outer = ParentRect();
  return outer.min() + Scale(outer.size(), _anchorMin + Scale(_anchorMax - _anchorMin, _pivot));
}

void RectTransform::Change(Vector2& field, Vector2 value) {
  if (Identical(field, value) || !Accepts(WithZ(value), "rectangle value")) return;
  field = value;
  Arrange();
}

void RectTransform::Arrange() {
  if (const Vector2 position = AnchorPoint() + _anchoredPosition; !Identical(position, _localPosition.xy())) {
    _localPosition = WithZ(position, _localPosition.z);
    MarkPoseChanged();
  }
  const Vector2 size = Scale(ParentRect().size(), _anchorMax - _anchorMin) + _sizeDelta;
  const Rect rect{-size.x * _pivot.x, -size.y * _pivot.y, size.x, size.y};
  if (rect == _rect) return;
  // Set before the loop, because the children read it through `ParentRect`. When it is unchanged
  // they need no work, hence the return above.
  _rect = rect;
  // Goes by index and asks for the count anew, since a child's `Arrange` runs callbacks that may
  // change the list.
  for (int i = 0; i < childCount(); ++i) {
    if (RectTransform* child = GetChild(i)->rectTransform()) child->Arrange();
  }
  object()->Notify(&Component::OnRectChanged);
}

}  // namespace vostrel
