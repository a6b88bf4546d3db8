#pragma once

// The items of a carousel, and the two ways in which a drag reaches it.

#include "engine/canvas/pointer_event.h"

namespace vostrel {

class Camera;
class CarouselView;

class CarouselItem : public Component {
 public:
  /// Its place in the order of making, and from left to right at the last sorting.
  int CurveOffSetIndex() const { return _curveOffSetIndex; }
  int RealIndex() const { return _curRealIndex; }
  void SetRealIndex(int index) { _curRealIndex = index; }
  /// What it adds to the horizontal value to read the curves.
  float CenterOffSet() const { return _dCurveCenterOffset; }
  void Join(CarouselView& view, int curveOffSetIndex, float centerOffSet);

  /// Asks to become the centre.
  virtual void OnClickCarouselItem();
  virtual void SetItemDepth(float /*depthCurveValue*/, int /*depthFactor*/, int /*itemCount*/) {}
  virtual void SetSelectState(bool /*isCenter*/) {}

 private:
  Weak<CarouselView> _view;
  int _curveOffSetIndex = 0;
  int _curRealIndex = 0;
  float _dCurveCenterOffset = 0;
};

/// The item that the scripts fill. Its button selects it, and its depth orders it among its siblings.
class UICarouselItem : public CarouselItem {
 public:
  void SetItemDepth(float depthCurveValue, int depthFactor, int itemCount) override;

 private:
  void OnStart() override;
};

/// Passes the pointer's drags on an item to its carousel.
class UDragCarouselView : public Component, public DragHandler {
 public:
  void SetScrollView(CarouselView* view);

  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

 private:
  Weak<CarouselView> _view;
};

/// Passes the drags that a `CarouselDragController` finds on its object's collider to a carousel.
class DragCarouselView : public Component {
 public:
  void SetScrollView(CarouselView* view);

  void OnCarouselViewDrag(Vector2 delta) const;
  void OnEnhaneViewDragEnd() const;

  void Fields(FieldList& fields) override;

 private:
  Weak<CarouselView> _carouselView;
};

/// Follows the first touch with rays from a camera. It is idle until it is given one.
class CarouselDragController : public Component {
 public:
  /// `mask` has a bit for each layer that the rays hit.
  void SetTargetCameraAndMask(Camera* camera, int mask);

  void Fields(FieldList& fields) override;

 private:
  void OnUpdate() override;

  Weak<Camera> _targetCamera;
  int _rayCastMask = -1;
  Weak<DragCarouselView> _dragTarget;
  Vector2 _lastPosition;
  bool _dragStart = false;
};

}  // namespace vostrel
