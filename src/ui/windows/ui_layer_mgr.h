#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/weak.h"
#include "ui/base/ui_def.h"

namespace vostrel {

class RectTransform;
class Transform;
class UIBase;

/// A full-screen panel that draws in the sorting layer of its name and hands out that layer's sorting orders.
class UILayer {
 public:
  UILayer(std::string_view layer, RectTransform& panel);

  const std::string& layerName() const { return _layer; }
  RectTransform* rectTransform() const { return _rectTransform.get(); }

  void AddUI(UIBase& ui);
  /// Takes over a window of another panel.
  void ChangeLayer(UIBase& ui);
  void RemoveUI(UIBase& ui);
  void ShowUI(UIBase& ui, int x, int y);
  /// Puts one of its windows on top of the others.
  void UpdateUIOrder(UIBase& ui);
  /// Only the topmost order is used again; any other leaves a gap.
  void RemoveUIOrder(int order);

  void AddChild(Transform* child, bool worldPositionStays) const;
  Vector3 GetCurrentMousePosInRectangle(Vector2 screenPos) const;
  std::optional<Vector2> ScreenPointToLocalPointInRectangle(Vector2 screenPos) const;

 private:
  bool _Holds(const UIBase& ui) const;

  std::string _layer;
  int64_t _currentOrder;
  Weak<RectTransform> _rectTransform;
  std::vector<Weak<UIBase>> _uis;
};

/// The ten layer panels. A window's panel is the one named by its sorting layer. An unknown type or name throws.
class UILayerMgr {
 public:
  /// Only the first call counts.
  static void Init(Transform* root);

  static UILayer& GetLayer(UILayerType type);
  static UILayer& GetLayer(std::string_view name);
  static const std::string& GetLayerName(UILayerType type) { return GetLayer(type).layerName(); }

  static void AddUI(UIBase& ui);
  static void RemoveUI(UIBase& ui);
  static void ShowUI(UIBase& ui, int x, int y);
  static void UpdateUIOrder(UIBase& ui);
  static void RemoveUIOrder(UIBase& ui);

  /// For overlays that are not windows.
  static void AddChild(UILayerType type, Transform* child, bool worldPositionStays) {
    GetLayer(type).AddChild(child, worldPositionStays);
  }
  /// A screen point in the panel's own space, worked out from the canvas's scale alone.
  static Vector3 GetCurrentMousePosInRectangle(UILayerType type, Vector2 screenPos) {
    return GetLayer(type).GetCurrentMousePosInRectangle(screenPos);
  }
  /// The same as the UI camera sees it; nothing when the point misses the panel's plane.
  static std::optional<Vector2> ScreenPointToLocalPointInRectangle(UILayerType type, Vector2 screenPos) {
    return GetLayer(type).ScreenPointToLocalPointInRectangle(screenPos);
  }
};

}  // namespace vostrel
