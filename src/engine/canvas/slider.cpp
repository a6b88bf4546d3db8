/*
 * Turns pointer positions into values along a track, and values back into the anchors of a handle
 * or fill. A press or drag is measured by PlaceOf as a place on the track and goes to
 * MoveHandleTo, which each control converts to its own value for SetValue; that stores it, lays
 * out the parts through UpdateLook and Span, and only then notifies. A press also sets the grab
 * offset that the drags after it subtract.
 */
#include "engine/canvas/slider.h"

#include <cmath>

#include "engine/canvas/image.h"
#include "engine/math/scalar.h"
#include "engine/scene/fields.h"

namespace vostrel {
namespace {

const ComponentRegistration<Slider, Scrollbar> kRegistration{"Slider", "Scrollbar"};

const RectTransform* ParentRect(const RectTransform* part) {
  return part != nullptr && part->parent() != nullptr ? part->parent()->rectTransform() : nullptr;
}

}  // namespace

void TrackControl::SetHandle(RectTransform* handle) {
  _handle = handle;
  UpdateLook();
}

void TrackControl::SetDirection(TrackDirection direction) {
  _direction = direction;
  UpdateLook();
}

int TrackControl::axis() const {
  return _direction == TrackDirection::LeftToRight || _direction == TrackDirection::RightToLeft ? 0 : 1;
}

bool TrackControl::isReversed() const {
  return _direction == TrackDirection::RightToLeft || _direction == TrackDirection::TopToBottom;
}

// The handle's parent is measured rather than the handle, which moves with the value.
const RectTransform* TrackControl::track() const {
  const RectTransform* parent = ParentRect(handle());
  return parent != nullptr ? parent : rectTransform();
}

// On a track from -100 to 100, a point at 50 gives 150 / 200 = 0.75, or 0.25 when reversed. Points
// past the ends give places outside 0 to 1, which SetValue clamps later. A track without length
// has no places, which also avoids dividing by zero.
std::optional<float> TrackControl::PlaceOf(Vector2 screenPoint) const {
  const std::optional<Vector2> point = ScreenToLocal(track(), screenPoint);
  const Rect area = track()->rect();
  if (!point || area.size()[axis()] <= 0) return std::nullopt;
  const float place = (*point - area.min())[axis()] / area.size()[axis()];
  return isReversed() ? 1 - place : place;
}

void TrackControl::Span(RectTransform& part, float from, float to) const {
  Vector2 low{0, 0};
  Vector2 high{1, 1};
  low[axis()] = isReversed() ? 1 - to : from;
  high[axis()] = isReversed() ? 1 - from : to;
  part.SetAnchors(low, high);
}

void TrackControl::OnPointerDown(const PointerEvent& event) {
  Selectable::OnPointerDown(event);
  const std::optional<float> place = PlaceOf(event.position);
  if (!Answers(event) || !place) return;
  // A handle that is grabbed off its centre must not jump.
  const bool isGrabbed = _handle && ContainsScreenPoint(handle(), event.position);
  // With the handle's centre at 0.5, a grab at 0.53 keeps 0.03, and a drag to 0.63 then puts the
  // centre at 0.6.
  _grabOffset = isGrabbed ? *place - handlePlace() : 0;
  if (!isGrabbed) MoveHandleTo(*place);
}

void TrackControl::OnDrag(const PointerEvent& event) {
  const std::optional<float> place = PlaceOf(event.position);
  if (Answers(event) && place) MoveHandleTo(*place - _grabOffset);
}

void TrackControl::Fields(FieldList& fields) {
  Selectable::Fields(fields);
  fields("handle", _handle);
  fields("direction", _direction);
}

void TrackControl::OnEnable() {
  Selectable::OnEnable();
  UpdateLook();
}

void Slider::SetValue(float value, bool notify) {
  value = Clamp(value, _minValue, _maxValue);
  if (_wholeNumbers) value = std::nearbyint(value);
  // NaN equals nothing, so it needs a test of its own.
  if (_value == value || std::isnan(value)) return;
  _value = value;
  UpdateLook();
  if (notify) OnValueChanged(value);
}

void Slider::SetRange(float minValue, float maxValue, bool wholeNumbers) {
  _minValue = minValue;
  _maxValue = maxValue;
  _wholeNumbers = wholeNumbers;
  // SetValue returns early when the value stays the same, but its place may still have moved: 5 is
  // at 0.5 in 0 to 10 and at 0.25 in 0 to 20.
  UpdateLook();
  SetValue(_value);
}

void Slider::SetFill(RectTransform* fill) {
  _fill = fill;
  UpdateLook();
}

float Slider::handlePlace() const { return InverseLerp(_minValue, _maxValue, _value); }

void Slider::MoveHandleTo(float place) { SetValue(Lerp(_minValue, _maxValue, place)); }

const RectTransform* Slider::track() const {
  // A slider with a fill but no handle is measured along the fill's parent.
  const RectTransform* aroundFill = handle() == nullptr ? ParentRect(_fill.get()) : nullptr;
  return aroundFill != nullptr ? aroundFill : TrackControl::track();
}

void Slider::UpdateLook() {
  const float place = handlePlace();
  // Equal ends put both anchors at one point, so the value moves the handle without stretching it.
  if (handle() != nullptr) Span(*handle(), place, place);
  if (!_fill) return;
  auto* image = _fill->object()->GetComponent<Image>();
  const bool isFilledImage = image != nullptr && image->type() == ImageType::Filled;
  Span(*_fill, 0, isFilledImage ? 1 : place);
  if (isFilledImage) image->SetFillAmount(place);
}

void Slider::Fields(FieldList& fields) {
  TrackControl::Fields(fields);
  fields("fill", _fill);
  fields("minValue", _minValue);
  fields("maxValue", _maxValue);
  fields("wholeNumbers", _wholeNumbers);
  fields("value", _value);
}

void Scrollbar::SetValue(float value, bool notify) {
  value = Clamp01(value);
  if (_value == value || std::isnan(value)) return;
  _value = value;
  UpdateLook();
  if (notify) onValueChanged(value);
}

void Scrollbar::SetSize(float size) {
  _size = Clamp01(size);
  UpdateLook();
}

// The centre stays half a handle from either end: with size 0.2 it runs from 0.1 to 0.9.
float Scrollbar::handlePlace() const { return _value * (1 - _size) + _size / 2; }

void Scrollbar::MoveHandleTo(float place) {
  // The inverse of handlePlace: with size 0.2, place 0.7 gives 0.6 / 0.8 = 0.75. A handle that
  // fills the track has nowhere to go, and the division would be by zero.
  if (_size < 1) SetValue((place - _size / 2) / (1 - _size));
}

void Scrollbar::UpdateLook() {
  const float start = _value * (1 - _size);
  if (handle() != nullptr) Span(*handle(), start, start + _size);
}

void Scrollbar::Fields(FieldList& fields) {
  TrackControl::Fields(fields);
  fields("value", _value);
  fields("size", _size);
}

}  // namespace vostrel
