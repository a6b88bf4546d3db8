#pragma once

#include "engine/scene/component.h"

namespace vostrel {

/// A diagnostic: put it on any object, and it writes an error line for each element that makes a canvas rebuild.
class UIRebuildLogger : public Component {
 public:
  void Fields(FieldList& fields) override;

  /// Whether the lines of a frame are written as one entry.
  bool frameMode = false;

 private:
  void OnLateUpdate() override;
  /// Just before the rebuild, when all that will ask for one has done so.
  int lateUpdateOrder() const override { return 1000; }
};

}  // namespace vostrel
