#pragma once

#include "ui/base/ui_def.h"
#include "ui/widgets/business_ui.h"

namespace vostrel {

/// Keeps the canvas on its object, which is added when missing, a fixed number of sorting orders above its window.
class UIAutoSorting : public BusinessUI {
 public:
  /// The sorting order that it takes in that window, plus `offset`.
  int OrderOver(const UIBehaviour& window, int offset = 0) const;

  void Fields(FieldList& fields) override;

  int overlayOrder = 1;
  UIRaycastMode eventType = UIRaycastMode::NotDragging;

 private:
  void OnStart() override;
  void _UpdateSorting();
};

}  // namespace vostrel
