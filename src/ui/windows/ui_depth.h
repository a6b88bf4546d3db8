#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "ui/base/ui_def.h"

namespace vostrel {

class Canvas;
class UIGraphicRaycaster;

/// Holds a window's sorting and raycast mode, and keeps the canvas and the raycaster on its object in step with them.
class UIDepth : public Component {
 public:
  const std::string& sortingLayerName() const { return _layerName; }
  /// The sorting layer's place in the drawing order.
  int layerVal() const { return _layerVal; }
  void SetSortingLayer(std::string_view layer);

  int sortingOrder() const { return _setOrder; }
  void SetSortingOrder(int order);

  bool overrideSorting() const { return _isOverrideSorting; }
  void SetOverrideSorting(bool isOverride);

  /// Null until the object has first been active.
  Canvas* canvas() const { return _canvas.get(); }

  /// Adds the raycaster, unless the mode is `NotAnswer`.
  void SetEventType(UIRaycastMode type);
  /// The window answers no pointer until the restart.
  void StopRayCaster();
  void RestartRayCaster();

 private:
  void OnStart() override;
  void _ApplySorting() const;

  std::string _layerName;
  int _layerVal = 0;
  Weak<Canvas> _canvas;
  UIRaycastMode _eventType = UIRaycastMode::NotDragging;
  Weak<UIGraphicRaycaster> _raycaster;
  int _setOrder = 0;
  bool _isOverrideSorting = true;
};

}  // namespace vostrel
