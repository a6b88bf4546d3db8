#pragma once

#include <memory>

#include "engine/base/signal.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/pointer_event.h"
#include "engine/math/color.h"

namespace vostrel {

class Graphic;
class Sprite;

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

/// How a selectable shows its state on its target graphic.
enum class Transition { None, Tint, Sprite };

/// The base of the controls: follows the pointer, takes the selection when pressed, and shows its state.
class Selectable : public CanvasElement, public PressHandler, public HoverHandler {
 public:
  bool interactable() const { return _interactable; }
  void SetInteractable(bool interactable);
  /// Enabled, on an active object, and interactable.
  bool IsUsable() const;

  /// Unless its stored field names one, the graphic that its own object has when it wakes.
  Graphic* targetGraphic() const;

  Transition transition() const { return _transition; }

  SelectionState state() const;

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerExit(const PointerEvent& event) override;

  void Fields(FieldList& fields) override;

 protected:
  /// Shows the state. Called after whatever may have changed it, so the same state can come twice.
  virtual void OnStateTransition(SelectionState state, bool instant);
  virtual void OnSelect();
  virtual void OnDeselect();

  /// Whether a control should act on the event: it is usable, and the button is the primary one.
  bool Answers(const PointerEvent& event) const;

  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PointerSystem;

  void ShowState(bool instant = false);
  void ShowLook(Color tint, const std::shared_ptr<Sprite>& sprite, float seconds);

  bool _interactable = true;
  Weak<Graphic> _targetGraphic;
  Transition _transition = Transition::Tint;
  Color _normalColor = Color::kWhite;
  Color _highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color _pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color _selectedColor{0.96f, 0.96f, 0.96f, 1};
  Color _disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float _fadeSeconds = 0.1f;
  std::shared_ptr<Sprite> _highlightedSprite;
  std::shared_ptr<Sprite> _pressedSprite;
  std::shared_ptr<Sprite> _selectedSprite;
  std::shared_ptr<Sprite> _disabledSprite;

  bool _isPressed = false;
  bool _isHovered = false;
};

/// A selectable that reports clicks of the primary button.
class Button : public Selectable, public ClickHandler {
 public:
  void OnPointerClick(const PointerEvent& event) override;

  Signal<> onClick;
};

}  // namespace vostrel
