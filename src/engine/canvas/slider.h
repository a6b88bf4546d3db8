#pragma once

#include "engine/canvas/selectable.h"

namespace vostrel {

/// The way in which a track's value rises.
enum class TrackDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// What sliders and scrollbars share: a handle that the pointer moves along its parent's rectangle.
class TrackControl : public Selectable, public DragHandler {
 public:
  void SetHandle(RectTransform* handle);
  void SetDirection(TrackDirection direction);

  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  bool usesDragThreshold() const override { return false; }

  void Fields(FieldList& fields) override;

 protected:
  // Places on the track run from 0 to 1 in the direction of the value.

  /// The place of the handle's centre.
  virtual float handlePlace() const = 0;
  virtual void MoveHandleTo(float place) = 0;
  virtual void UpdateLook() = 0;
  /// The rectangle along which the pointer is measured.
  virtual const RectTransform* track() const;

  RectTransform* handle() const { return _handle.get(); }
  /// Anchors a part to a stretch of its parent, and to all of it across.
  void Span(RectTransform& part, float from, float to) const;

  void OnEnable() override;

 private:
  int axis() const;
  bool isReversed() const;
  std::optional<float> PlaceOf(Vector2 screenPoint) const;

  Weak<RectTransform> _handle;
  TrackDirection _direction = TrackDirection::LeftToRight;
  float _grabOffset = 0;
};

/// Picks a value in a range. Its fill is stretched up to the value, or filled that far when it is a filled image.
class Slider : public TrackControl {
 public:
  float value() const { return _value; }
  /// Clamped to the range, and rounded when the slider takes whole numbers only.
  void SetValue(float value, bool notify = true);

  float minValue() const { return _minValue; }
  float maxValue() const { return _maxValue; }
  void SetRange(float minValue, float maxValue, bool wholeNumbers = false);

  void SetFill(RectTransform* fill);

  void Fields(FieldList& fields) override;

 protected:
  virtual void OnValueChanged(float /*value*/) {}

 private:
  float handlePlace() const override;
  void MoveHandleTo(float place) override;
  void UpdateLook() override;
  const RectTransform* track() const override;

  Weak<RectTransform> _fill;
  float _minValue = 0;
  float _maxValue = 1;
  bool _wholeNumbers = false;
  float _value = 0;
};

/// A handle that covers a share of its track, at a value from 0 to 1.
class Scrollbar : public TrackControl {
 public:
  float value() const { return _value; }
  void SetValue(float value, bool notify = true);

  float size() const { return _size; }
  void SetSize(float size);

  void Fields(FieldList& fields) override;

  Signal<float> onValueChanged;

 private:
  float handlePlace() const override;
  void MoveHandleTo(float place) override;
  void UpdateLook() override;

  float _value = 0;
  float _size = 0.2f;
};

}  // namespace vostrel
