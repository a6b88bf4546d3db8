#pragma once

#include "core/entity/flag_helper.h"
#include "engine/canvas/canvas_element.h"

namespace vostrel {

class UIBehaviour;

/// The base of the composite widgets: a word of flags, and the window that the widget belongs to.
class BusinessUI : public CanvasElement, public IFlagHelper {
 public:
  /// The nearest window at or above the object when it is first asked for, or null.
  UIBehaviour* ui() const;
  void SetUI(UIBehaviour* ui);

  void ClearFlag() { ResetFlag(); }

 protected:
  void OnDestroy() override { _ui = nullptr; }

 private:
  mutable Weak<UIBehaviour> _ui;
};

}  // namespace vostrel
