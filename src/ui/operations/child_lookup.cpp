/*
 * Finds a window's child by name and writes the error line when it or its component is missing, so
 * that callers need only test for null.
 */
#include "ui/operations/child_lookup.h"

#include "core/log/log.h"

namespace vostrel {

Transform* CheckChild(UIBase& ui, std::string_view uiName, std::string_view funName) {
  Transform* child = ui.FindChildUI(uiName);
  // With `funName` SetOn, window Bag and child Btn, the line reads "SetOn error, ui[Bag:Btn] not
  // found! ".
  if (!child) Log::Err<UIBehaviour>("{0} error, ui[{1}:{2}] not found! ", funName, ui.uiName(), uiName);
  return child;
}

Transform* FindChildOrLog(UIBase& ui, std::string_view uiName, std::string_view line) {
  Transform* child = ui.FindChildUI(uiName);
  if (!child) Log::Err<UIBehaviour>(line, ui.uiName(), uiName);
  return child;
}

// Takes the type's name as text, so that the component templates can share one ordinary function.
void ReportMissingComponent(const UIBase& ui, std::string_view uiName, std::string_view funName,
                            std::string_view className) {
  Log::Err<UIBehaviour>("{0} error, ui[{1}:{2}] missing component <{3}>! ", funName, ui.uiName(), uiName, className);
}

}  // namespace vostrel
