#pragma once

#include <string>

#include "engine/base/delegate.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/pointer_event.h"

namespace vostrel {

class Graphic;
class UIBase;
struct UIMaskInfo;

/// A black sheet behind a main window's content that dims and blocks all that lies below the window.
class UIBlackMask : public CanvasElement, public ClickHandler {
 public:
  /// A parked mask that covers the UI view.
  static UIBlackMask& Create();
  /// Makes it a little larger than the view is now.
  void SetUIView(const RectTransform& view);

  /// Moves under the window and shows itself. With `isPlaAnim` it fades in.
  void SetMask(UIBase& ui, const UIMaskInfo& info, bool isIndependent, bool isPlaAnim, Action closeCallBack);
  /// Leaves its window and waits, out of sight, for the next.
  void Reuse();
  void ResetMaskPos() const { transform()->SetPosition({}); }
  void SetVisible(bool visible) const { object()->SetActive(visible); }

  bool IsUIHoldMe(const UIBase& ui) const;
  /// Empty while it is parked.
  const std::string& GetHoldUIName() const { return _uiName; }
  bool IsIndependent() const { return _isIndependent; }

  void OnPointerClick(const PointerEvent& event) override;

 private:
  void _SetAlpha(float alpha, bool isPlaAnim);

  Weak<Graphic> _image;
  int _fadeId = 0;
  std::string _uiName;
  bool _isClose = false;
  bool _isIndependent = false;
  Action _closeCallBack;
};

}  // namespace vostrel
