/*
 * Presses, hovers and selection changes are recorded first, then ShowState works out one state and
 * hands it to OnStateTransition, which puts a tint or sprite on the target graphic through
 * ShowLook. The state itself is never stored: state() derives it from the flags here and the
 * selection that PointerSystem holds, so a change to either must be followed by ShowState. Changes
 * made while the control is disabled are not shown until OnEnable shows the state at once.
 */
#include "engine/canvas/selectable.h"

#include "engine/assets/sprite.h"
#include "engine/canvas/image.h"
#include "engine/canvas/pointer_system.h"
#include "engine/scene/fields.h"

namespace vostrel {
namespace {

const ComponentRegistration<Selectable, Button> kRegistration{"Selectable", "Button"};

}  // namespace

void Selectable::SetInteractable(bool interactable) {
  if (_interactable == interactable) return;
  _interactable = interactable;
  if (!interactable && PointerSystem::selected() == this) PointerSystem::Select(nullptr);
  ShowState();
}

bool Selectable::IsUsable() const { return _interactable && isActiveAndEnabled(); }

bool Selectable::Answers(const PointerEvent& event) const {
  return event.button == PointerButton::Primary && IsUsable();
}

Graphic* Selectable::targetGraphic() const { return _targetGraphic.get(); }

// The order is a ranking: a control that is not interactable shows Disabled even while held, and a
// selected one under the pointer shows Selected, not Highlighted.
SelectionState Selectable::state() const {
  if (!_interactable) return SelectionState::Disabled;
  if (_isPressed) return SelectionState::Pressed;
  if (PointerSystem::selected() == this) return SelectionState::Selected;
  return _isHovered ? SelectionState::Highlighted : SelectionState::Normal;
}

void Selectable::OnPointerDown(const PointerEvent& event) {
  if (event.button != PointerButton::Primary) return;
  // Set before Select, so that a look shown while the selection changes is already Pressed.
  _isPressed = true;
  if (IsUsable()) PointerSystem::Select(this);
  ShowState();
}

void Selectable::OnPointerUp(const PointerEvent& event) {
  if (event.button != PointerButton::Primary) return;
  // Cleared without asking IsUsable, or a control that stops being interactable while held would
  // show Pressed once it is interactable again.
  _isPressed = false;
  ShowState();
}

void Selectable::OnPointerEnter(const PointerEvent&) {
  _isHovered = true;
  ShowState();
}

void Selectable::OnPointerExit(const PointerEvent&) {
  _isHovered = false;
  ShowState();
}

void Selectable::OnSelect() { ShowState(); }

void Selectable::OnDeselect() { ShowState(); }

void Selectable::ShowState(bool instant) {
  if (isActiveAndEnabled()) OnStateTransition(state(), instant);
}

void Selectable::OnStateTransition(SelectionState state, bool instant) {
  const float seconds = instant ? 0 : _fadeSeconds;
  switch (state) {
    case SelectionState::Normal:
      return ShowLook(_normalColor, nullptr, seconds);
    case SelectionState::Highlighted:
      return ShowLook(_highlightedColor, _highlightedSprite, seconds);
    case SelectionState::Pressed:
      return ShowLook(_pressedColor, _pressedSprite, seconds);
    case SelectionState::Selected:
      return ShowLook(_selectedColor, _selectedSprite, seconds);
    case SelectionState::Disabled:
      return ShowLook(_disabledColor, _disabledSprite, seconds);
  }
}

void Selectable::ShowLook(Color tint, const std::shared_ptr<Sprite>& sprite, float seconds) {
  if (!_targetGraphic) return;
  if (_transition == Transition::Tint) _targetGraphic->FadeTint(tint, seconds);
  // Only the tint takes time. A sprite swaps at once, and a graphic that is not an Image keeps its
  // look.
  if (_transition == Transition::Sprite) {
    if (auto* image = dynamic_cast<Image*>(_targetGraphic.get())) image->SetOverrideSprite(sprite);
  }
}

void Selectable::Fields(FieldList& fields) {
  fields("interactable", _interactable);
  fields("targetGraphic", _targetGraphic);
  fields("transition", _transition);
  fields("normalColor", _normalColor);
  fields("highlightedColor", _highlightedColor);
  fields("pressedColor", _pressedColor);
  fields("selectedColor", _selectedColor);
  fields("disabledColor", _disabledColor);
  fields("fadeSeconds", _fadeSeconds);
  fields("highlightedSprite", _highlightedSprite);
  fields("pressedSprite", _pressedSprite);
  fields("selectedSprite", _selectedSprite);
  fields("disabledSprite", _disabledSprite);
}

void Selectable::OnWake() {
  if (!_targetGraphic) _targetGraphic = object()->GetComponent<Graphic>();
}

void Selectable::OnEnable() { ShowState(true); }

// Clearing the flags keeps the control from coming back pressed or highlighted when it is enabled
// again. ShowLook is called directly because ShowState does nothing for an inactive control, and
// last, so that it overrides any look shown by the deselection.
void Selectable::OnDisable() {
  _isPressed = false;
  _isHovered = false;
  if (PointerSystem::selected() == this) PointerSystem::Select(nullptr);
  ShowLook(Color::kWhite, nullptr, 0);
}

void Button::OnPointerClick(const PointerEvent& event) {
  if (Answers(event)) onClick();
}

}  // namespace vostrel
