#pragma once

#include "engine/base/delegate.h"
#include "engine/canvas/pointer_event.h"
#include "ui/base/ui_event_handler.h"
#include "ui/widgets/business_ui.h"

namespace vostrel {

class Material;

/// Cuts a hole into the middle of the graphic on its object. Sizes are fractions of that graphic. All guide masks share
/// one material, and so one hole.
class UIGuideMask : public Component {
 public:
  static constexpr int kCircle = 1;
  static constexpr int kRectangle = 2;

  /// A circle's radius is `width`. Any other type leaves the hole as it is.
  void SetMask(int type, float width, float height, float fade);
  void SetMaskRadius(float radius);

 private:
  Material& _Material();

  std::shared_ptr<Material> _maskMaterial;
};

/// Passes a click or a press on itself to the object underneath. Objects with the tag "Mask" are passed over.
class UIEventTransfer : public BusinessUI, public ClickHandler, public PressHandler {
 public:
  /// Called with the event type, just before the event is passed on.
  void SetEventFunc(Delegate<void(int)> func) { _func = std::move(func); }
  /// `type` is a click or a press. Without `penetrate` it finds no target, which is an error line.
  void SetEventType(int type, bool penetrate);

  void OnPointerClick(const PointerEvent& event) override { _Relay(UIEventType::OnClick, event); }
  void OnPointerDown(const PointerEvent& event) override { _Relay(UIEventType::OnPress, event); }

  void Fields(FieldList& fields) override;

 private:
  void _Relay(int type, const PointerEvent& event);
  SceneObject* _FindTarget(const PointerEvent& event) const;

  Delegate<void(int)> _func;
  int _eventType = UIEventType::OnClick;
  bool _isPenetrate = true;
  bool _isRelaying = false;
};

}  // namespace vostrel
