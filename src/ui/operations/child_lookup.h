#pragma once

// How a widget operation finds what it works on. Each gives null after an error line, and the operation then returns
// its neutral value.

#include <string_view>

#include "ui/windows/ui_behaviour.h"

namespace vostrel {

/// The line is "`funName` error, ui[window:child] not found! ".
Transform* CheckChild(UIBase& ui, std::string_view uiName, std::string_view funName);

/// For an operation with a line of its own, in which {0} is the window's name and {1} the child's.
Transform* FindChildOrLog(UIBase& ui, std::string_view uiName, std::string_view line);

void ReportMissingComponent(const UIBase& ui, std::string_view uiName, std::string_view funName,
                            std::string_view className);

/// The child's component of that type, or of one derived from it.
template <class T>
T* CheckComponent(UIBase& ui, std::string_view uiName, std::string_view funName) {
  const Transform* child = CheckChild(ui, uiName, funName);
  if (!child) return nullptr;
  T* component = child->object()->GetComponent<T>();
  if (!component) ReportMissingComponent(ui, uiName, funName, TypeName<T>());
  return component;
}

/// The same, but a missing component is added.
template <class T>
T* EnsureComponent(UIBase& ui, std::string_view uiName, std::string_view funName) {
  const Transform* child = CheckChild(ui, uiName, funName);
  return child ? child->object()->GetOrAddComponent<T>() : nullptr;
}

}  // namespace vostrel
