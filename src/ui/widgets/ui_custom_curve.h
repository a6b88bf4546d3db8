#pragma once

#include "engine/loop/keyframe_curve.h"
#include "engine/scene/component.h"

namespace vostrel {

/// An authored ease for the moves that the scripts start on its object.
class UICustomCurve : public Component {
 public:
  void Fields(FieldList& fields) override;

  KeyframeCurve curve;
};

}  // namespace vostrel
