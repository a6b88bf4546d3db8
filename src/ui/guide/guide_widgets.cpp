/*
 * Shapes the hole of a guide mask through shader keywords and values, and relays clicks and
 * presses from a covering object to what lies under it. A relayed event runs from _Relay to
 * _FindTarget, which looks up the objects under the pointer, then to the callback, and last to
 * RelayClick or RelayPress, which send it on through PointerSystem. While that goes on,
 * `_isRelaying` makes a nested relay on the same object return at once.
 */
#include "ui/guide/guide_widgets.h"

#include "core/log/log.h"
#include "engine/base/scope_exit.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/pointer_system.h"
#include "engine/canvas/raycaster.h"
#include "engine/scene/fields.h"
#include "res/render/shader_mgr.h"
#include "ui/events/ui_event_listeners.h"
#include "ui/widgets/ui_button.h"
#include "ui/widgets/ui_controls.h"
#include "ui/windows/ui_helper.h"

namespace vostrel {
namespace {

const ComponentRegistration<UIGuideMask, UIEventTransfer> kRegistration{"UIGuideMask", "UIEventTransfer"};

constexpr std::string_view kCircleKeyword = "_SHAPETYPE_CIRCLE";
constexpr std::string_view kRectangleKeyword = "_SHAPETYPE_RECTANGLE";

/// What is hit of a toggle is usually a picture below it.
SceneObject* ReceiverFor(SceneObject& target) {
  // Only the direct parent is looked at. A picture two levels below a toggle receives the event
  // itself.
  const Transform* parent = target.transform()->parent();
  return parent && parent->object()->GetComponent<UIToggle>() ? parent->object() : &target;
}

// The release follows at once because UIEventTransfer relays no release of its own, and the
// receiver would otherwise stay pressed.
void PressAndRelease(SceneObject* receiver, const PointerEvent& event) {
  PointerSystem::Send(receiver, &PressHandler::OnPointerDown, event);
  PointerSystem::Send(receiver, &PressHandler::OnPointerUp, event);
}

void RelayClick(SceneObject& target, const PointerEvent& event) {
  SceneObject* receiver = ReceiverFor(target);
  // The scale button is looked for on the object that was hit, while the events go to the
  // receiver, which may be the toggle above it.
  if (target.GetComponent<UIScaleButton>()) PressAndRelease(receiver, event);
  PointerSystem::Send(receiver, &ClickHandler::OnPointerClick, event);
}

void RelayPress(SceneObject& target, const PointerEvent& event) {
  // Lets the relayed press past the debounce. The listener sets the flag back once it raises the
  // press.
  if (auto* listener = target.GetComponent<UIPressEventListener>()) listener->isCheckPressDown = false;
  PressAndRelease(ReceiverFor(target), event);
}

}  // namespace

// Each shape switches the other's keyword off, so that the two are not on together. A circle
// ignores `height`. An unknown type still fetches the material, though it changes no value.
void UIGuideMask::SetMask(int type, float width, float height, float fade) {
  Material& material = _Material();
  if (type == kCircle) {
    material.EnableKeyword(kCircleKeyword);
    material.DisableKeyword(kRectangleKeyword);
    material.SetFloat(ShaderMgr::ID_RADIUS, width);
    material.SetFloat(ShaderMgr::ID_CIRCLE_FADE, fade);
  } else if (type == kRectangle) {
    material.EnableKeyword(kRectangleKeyword);
    material.DisableKeyword(kCircleKeyword);
    material.SetFloat(ShaderMgr::ID_WIDTH, width);
    material.SetFloat(ShaderMgr::ID_HEIGHT, height);
    material.SetFloat(ShaderMgr::ID_RECTANGLE_FADE, fade);
  }
}

void UIGuideMask::SetMaskRadius(float radius) { _Material().SetFloat(ShaderMgr::ID_RADIUS, radius); }

Material& UIGuideMask::_Material() {
  // The material is put on the graphic only at the first fetch, so a graphic added or replaced
  // later does not receive it from here.
  if (!_maskMaterial) {
    _maskMaterial = ShaderMgr::GetShadedMaterial(ShaderMgr::UIGuideMask);
    if (auto* graphic = object()->GetComponent<Graphic>()) graphic->SetMaterial(_maskMaterial);
  }
  return *_maskMaterial;
}

void UIEventTransfer::SetEventType(int type, bool penetrate) {
  _eventType = type;
  _isPenetrate = penetrate;
}

void UIEventTransfer::Fields(FieldList& fields) {
  fields("eventType", _eventType);
  fields("isPenetrate", _isPenetrate);
}

// Clicks and presses both arrive here, and a single tap can bring both. Only the kind in
// `_eventType` gets through, so the tap is relayed once.
void UIEventTransfer::_Relay(int type, const PointerEvent& event) {
  // A relay underneath finds this one as its own target.
  if (type != _eventType || _isRelaying) return;
  const Weak<SceneObject> target = _isPenetrate ? _FindTarget(event) : nullptr;
  if (!target) return Log::Err<UIEventTransfer>("Transfer object is null，_eventType = {0}", _eventType);

  const ScopedValue relaying(_isRelaying, true);
  // Calls a copy, so the callback may replace itself through SetEventFunc. It may also destroy the
  // target, which is why that is held weakly and tested again below.
  Delegate<void(int)>{_func}(type);
  if (!target) return;
  if (type == UIEventType::OnClick) {
    RelayClick(*target, event);
  } else {
    RelayPress(*target, event);
  }
}

SceneObject* UIEventTransfer::_FindTarget(const PointerEvent& event) const {
  std::vector<RaycastHit> hits;
  UIHelper::GetOverUIObjects(event, hits);
  // The first fitting hit wins, so the order of the list decides. With this object, a "Mask"
  // object and a button in that order, the button is returned.
  for (const RaycastHit& hit : hits) {
    if (hit.object != object() && hit.object->tag() != "Mask") return hit.object.get();
  }
  return nullptr;
}

}  // namespace vostrel
