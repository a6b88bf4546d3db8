#pragma once

#include <string>
#include <string_view>

#include "engine/base/delegate.h"
#include "engine/canvas/pointer_event.h"

namespace vostrel {

class UIRawImage;

/// Turns a previewed model with a drag, and plays one of its animations on a click. Both are off at first.
class UIModelDrag final : public Component, public DragHandler, public ClickHandler {
 public:
  void SetDragState(bool isCanDrag) { _isCanDrag = isCanDrag; }
  void SetClickState(bool isCanClick) { _isCanClick = isCanClick; }
  /// The image that shows the model, when that is not on this object.
  void SetModelImage(UIRawImage* img);
  void SetAniParameter(std::string_view aniName, Action callBack);

  void Fields(FieldList& fields) override;

 private:
  void OnWake() override;
  void OnDisable() override { _isDragging = false; }
  void OnBeginDrag(const PointerEvent&) override { _isDragging = true; }
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent&) override { _isDragging = false; }
  void OnPointerClick(const PointerEvent& event) override;

  Weak<UIRawImage> _modelImage;
  bool _isCanDrag = false;
  bool _isCanClick = false;
  bool _isDragging = false;
  /// Degrees for each movement of the pointer, however long.
  float _moveAngle = 10;
  std::string _aniName;
  Action _callBack;
};

}  // namespace vostrel
