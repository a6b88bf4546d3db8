#pragma once

#include <string>

#include "ui/base/ui_def.h"
#include "ui/events/ui_event_listeners.h"
#include "ui/windows/ui_event_base.h"

namespace vostrel {

/// The all-in-one listener, for hovers and whatever else the narrower ones do not raise. It takes every pointer event
/// of its child, and so passes drags on to the scroll view around it.
class UIEventListener : public UIEventListenerBase,
                        public ClickHandler,
                        public PressHandler,
                        public HoverHandler,
                        public DragHandler {
 public:
  /// Seconds.
  static constexpr float LONG_PRESS_TIME = UIDef::LONG_PRESS_TIME / 1000.0f;
  static constexpr float DOUBLE_CLICK_TIME = UIDef::DoubleClickTime / 1000.0f;
  static constexpr float DRAG_ENABLED_TIME = UIEventBase::DRAG_ENABLED_TIME;

  static UIEventListener* GetListener(SceneObject& go) { return go.GetOrAddComponent<UIEventListener>(); }

  /// The child needs a graphic of its own.
  void SetEventUI(UIEventBase& eventWnd) override;

  void OnPointerClick(const PointerEvent& event) override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerExit(const PointerEvent& event) override;
  void OnPotentialDrag(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

  /// Gives the address that a click on the child stands for; the empty text leaves it a plain click.
  Delegate<std::string(SceneObject&)> onClickUrl;
  Delegate<void(SceneObject&)> onDoubleClick;

 private:
  void OnUpdate() override;
  void OnDisable() override { _pressed = false; }
  bool _IsHeldLong() const;

  bool _pressed = false;
  double _pressTime = 0;
  Vector2 _pressPos;
  Weak<DragBehaviour> _dragHandler;
  double _lastClickTime = 0;
};

}  // namespace vostrel
