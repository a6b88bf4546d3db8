/*
 * Looks the widget's window up on demand, and again whenever the weak reference is empty.
 */
#include "ui/widgets/business_ui.h"

#include "ui/windows/ui_behaviour.h"

namespace vostrel {

UIBehaviour* BusinessUI::ui() const {
  if (!_ui) _ui = object()->GetComponentInParent<UIBehaviour>();
  return _ui.get();
}

void BusinessUI::SetUI(UIBehaviour* ui) { _ui = ui; }

}  // namespace vostrel
