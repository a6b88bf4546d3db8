#pragma once

#include "engine/scene/component.h"
#include "ui/base/ui_ani_def.h"

namespace vostrel {

/// Pulses its object's scale while it is enabled.
class UIAutoScale : public Component {
 public:
  void Fields(FieldList& fields) override;

  Vector3 from{1, 1, 1};
  Vector3 to{1.2f, 1.2f, 1};
  float scaleTime = 0.5f;
  UIAniLoopType loopType = UIAniLoopType::PingPong;

 private:
  void OnEnable() override;
  void OnDisable() override;

  int _tweenId = 0;
};

}  // namespace vostrel
