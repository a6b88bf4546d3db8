#pragma once

#include <array>
#include <string_view>

#include "core/entity/flag_helper.h"
#include "engine/base/string_map.h"
#include "engine/canvas/canvas_element.h"
#include "ui/base/ui_event_handler.h"

namespace vostrel {

struct PointerEvent;
class UIBase;

/// A window's registry of pointer events by child, and the entry points through which its children raise them.
class UIEventBase : public CanvasElement {
 public:
  /// Milliseconds after a click or a press, in any window, during which no other is accepted.
  static constexpr int CLICK_INTERVAL = 100;
  /// Seconds after a drag and drop during which its window takes no click.
  static constexpr float DRAG_ENABLED_TIME = 0.5f;

  ~UIEventBase() override;

  /// Also gives `target` the component that raises the kind. A repeated registration changes nothing.
  void RegisterEvent(int eventType, std::string_view uiName, Transform& target, bool isScript,
                     const UIEventHandler::Callback& eventFunc);
  void RemoveEvent(int eventType, std::string_view uiName, Transform& target, bool isScript,
                   const UIEventHandler::Callback& eventFunc);

  bool IsRespondClickEvents() const;
  /// Whether a drag and drop that began in this window is under way.
  bool isDragging() const { return _isDragging; }
  void SetIsDragging(bool isDragging) { _isDragging = isDragging; }
  /// In seconds of `Time::unscaledTime`.
  double lastDragTime() const { return _lastDragTime; }
  void SetLastDragTime(double time) { _lastDragTime = time; }

  /// `go` is the child that raises the event. Any of these may destroy the window.
  void OnUIClick(SceneObject& go, const PointerEvent& eventData);
  void OnUIDoubleClick(SceneObject& go, const PointerEvent& eventData);
  void OnUIUrl(SceneObject& go, std::string_view url, const PointerEvent& eventData);
  void OnUIHover(SceneObject& go, bool isOver);
  /// With `isCheck`, the beginning of a press is debounced like a click.
  void OnUIPress(SceneObject& go, const PointerEvent& eventData, bool pressed, bool isCheck);
  void OnUILongPress(SceneObject& go, Vector2 pressPos, bool pressed);
  void OnUIBeginDrag(SceneObject& go);
  void OnUIDrag(SceneObject& go);
  void OnUIEndDrag(SceneObject& go);
  void OnBeginDragAndDrop(SceneObject& go);
  void OnEndDragAndDrop(SceneObject& go, UIBase* dropUI, SceneObject* dropTarget, bool isDrag);

  virtual void CancelDragDrop(SceneObject& go) = 0;
  /// The window's last moment: from here on it raises nothing.
  virtual void OnWillDestroy();

 protected:
  virtual void _OnTriggerEvent(SceneObject& go, UIEventHandler& handler) = 0;

  bool _HasScriptEvent(std::string_view uiName, int eventType) const;
  bool _HasEvents(std::string_view uiName) const;
  /// Forgets every kind of a child, and leaves its components as they are.
  void _RemoveUIEvents(std::string_view uiName);

 private:
  static constexpr int kKindCount = 32;

  struct ChildEvents {
    IFlagHelper& kinds(bool isScript) { return isScript ? script : native; }

    IFlagHelper native;
    IFlagHelper script;
  };

  UIEventHandler& _GetHandler(int eventType);
  void _Trigger(SceneObject& go, int eventType, UISoundEventType sound, bool isPress = false);

  std::array<UIEventHandler*, kKindCount> _eventHandlers{};
  StringMap<ChildEvents> _uiEventTypes;
  bool _isDragging = false;
  double _lastDragTime = 0;
};

}  // namespace vostrel
