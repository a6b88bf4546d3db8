#pragma once

#include <string>
#include <vector>

#include "engine/loop/keyframe_curve.h"
#include "ui/widgets/business_ui.h"
#include "ui/widgets/list_items.h"

namespace vostrel {

class Camera;
class CarouselDragController;
class CarouselItem;

/// A ring of items around a centre, laid out along curves of position, scale and depth. One number, the horizontal
/// value, drives them all: each item reads the curves at that value plus an offset of its own, and the centre reads
/// them at 0.5.
class CarouselView : public BusinessUI {
 public:
  enum class InputSystemType { UIInput };

  /// The first call makes `count` items under the child `uiName`; later ones refill them, and never make more.
  void CarouselView_Update(std::string_view uiName, int count, int startIndex, std::string_view itemCfgName,
                           ItemCallback callback);
  /// Called when a centre is chosen.
  void SetCarouselRectHandler(ItemCallback handler) { _luaCallback = std::move(handler); }

  /// These glide to a new centre, and are ignored during such a glide.
  void OnClickBtn(bool isright);
  void SetHorizontalTargetItemIndex(CarouselItem& selectItem, bool isClickUI);
  /// Makes an item the centre and the target. It starts no glide: the layout follows with a running or later one.
  void BeginMove(int index, bool isCallBack);
  /// Stops a glide where it is.
  void DisableLerpTween() { _enableLerpTween = false; }

  /// Switches the drag controller, not the drags that the items report.
  void EnableDrag(bool isEnabled);
  /// `delta` is in pixels. The end of a drag glides to the nearest item.
  void OnDragCarouselViewMove(Vector2 delta);
  void OnDragCarouselViewEnd();

  void UpdateCarouselView(float horizontalValue);
  Camera* sourceCamera() const { return _sourceCamera.get(); }

  void Fields(FieldList& fields) override;

 private:
  void OnStart() override;
  void OnUpdate() override;

  void _MakeItems(std::string_view uiName, int count, std::string_view itemCfgName);
  void _InitItem();
  /// Logs an index past the last item, and gives the last in its place.
  int _LimitIndex(int index) const;
  int _ItemCount() const { return static_cast<int>(_listCarouselItems.size()); }
  CarouselItem* _Item(int index) const { return _listCarouselItems[static_cast<size_t>(index)].get(); }

  void _SetCenter(CarouselItem& item);
  void _JumpTo(float target);
  void _GlideTo(float target);
  void _ShowSelection();
  void _SortCarouselItem();
  void _ReportCenter(const CarouselItem& item) const;

  KeyframeCurve _scaleCurve;
  KeyframeCurve _positionCurve;
  KeyframeCurve _depthCurve;
  float _factor = 0.001f;  // horizontal value for each pixel of a drag
  float _cellWidth = 100;
  float _yFixedPositionValue = 0;
  float _lerpDuration = 0.2f;
  int _startCenterIndex = 0;
  int _depthFactor = 5;
  InputSystemType _inputType = InputSystemType::UIInput;
  std::vector<Weak<CarouselItem>> _listCarouselItems;

  bool _hasStarted = false;
  float _totalHorizontalWidth = 500;
  float _dFactor = 0.2f;  // between neighbours
  float _originHorizontalValue = 0.1f;
  float _curHorizontalValue = 0.5f;
  float _currentDuration = 0;
  bool _enableLerpTween = true;
  bool _canChangeItem = true;
  bool _isMoving = false;  // under a drag
  bool _isSetIndex = false;
  Weak<CarouselItem> _curCenterItem;
  Weak<CarouselItem> _preCenterItem;
  std::vector<Weak<CarouselItem>> _listSortedItems;
  Weak<Camera> _sourceCamera;
  Weak<CarouselDragController> _dragController;
  ItemCallback _luaCallback;
};

}  // namespace vostrel
