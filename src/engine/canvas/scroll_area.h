#pragma once

#include <array>
#include <optional>

#include "engine/base/signal.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/pointer_event.h"

namespace vostrel {

class Scrollbar;

/// What happens when the content is moved past its ends.
enum class ScrollLimit { None, Elastic, Clamped };

/// Lets drags move a content rectangle behind a view, with inertia. The view is the viewport, or else its own
/// rectangle. Axes are numbered: 0 is horizontal, 1 vertical.
class ScrollArea : public DragBehaviour {
 public:
  RectTransform* content() const { return _content.get(); }
  void SetContent(RectTransform* content);

  bool horizontal() const { return _scrolls[0]; }
  bool vertical() const { return _scrolls[1]; }
  void SetAxes(bool horizontal, bool vertical) { _scrolls = {horizontal, vertical}; }
  void SetLimit(ScrollLimit limit) { _limit = limit; }

  Scrollbar* scrollbar(int axis) const;
  void SetScrollbar(int axis, Scrollbar* scrollbar);

  bool isDragging() const { return _drag.has_value(); }
  /// Of the content, in units a second.
  Vector2 velocity() const { return _velocity; }
  void StopMovement() { _velocity = {}; }

  /// Sets the content's anchored position along the axes that scroll.
  void SetContentPosition(Vector2 position);

  /// (0, 0) with the content's left and bottom edges at the view's, (1, 1) with its right and top edges there.
  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(int axis, float value);

  void OnPotentialDrag(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

  void Fields(FieldList& fields) override;

  /// Raised with the normalised position in the late update after anything has moved or resized the content or view.
  Signal<Vector2> onValueChanged;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override;

 private:
  /// Both in the view's space. A content smaller than the view counts as grown to its size about the pivot.
  struct Extents {
    Rect view;
    Rect content;

    /// How far the content, once moved by `shift`, lies beyond its ends.
    float Overshoot(int axis, float shift = 0) const;
    float hiddenLength(int axis) const;
  };

  struct Drag {
    int fingerId = 0;
    Vector2 pointerStart;
    Vector2 contentStart;
    bool followsDevice = false;
  };

  const RectTransform* view() const;
  Extents Measure() const;
  bool IsOwnDrag(const PointerEvent& event) const;
  void Coast(float seconds);
  void UpdateScrollbars(const Extents& extents);
  void ListenToScrollbars(bool listen);
  void OnHorizontalBarMoved(float value) { SetNormalizedPosition(0, value); }
  void OnVerticalBarMoved(float value) { SetNormalizedPosition(1, value); }

  Weak<RectTransform> _content;
  Weak<RectTransform> _viewport;
  std::array<bool, 2> _scrolls{true, true};
  std::array<Weak<Scrollbar>, 2> _scrollbars;
  ScrollLimit _limit = ScrollLimit::Elastic;
  float _elasticity = 0.1f;  // about the seconds that springing back takes
  bool _inertia = true;
  float _speedKeptPerSecond = 0.135f;

  std::optional<Drag> _drag;
  Vector2 _velocity;
  Vector2 _lastPosition;
  Vector2 _lastContentSize;
  Vector2 _lastViewSize;
};

}  // namespace vostrel
