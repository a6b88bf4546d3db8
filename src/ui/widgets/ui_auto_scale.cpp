/*
 * Starts a looping scale tween on enabling and cancels it by its stored id on disabling.
 */
#include "ui/widgets/ui_auto_scale.h"

#include "engine/scene/fields.h"

namespace vostrel {
namespace {

const ComponentRegistration<UIAutoScale> kRegistration{"UIAutoScale"};

}  // namespace

void UIAutoScale::Fields(FieldList& fields) {
  fields("from", from);
  fields("to", to);
  fields("scaleTime", scaleTime);
  fields("loopType", loopType);
}

void UIAutoScale::OnEnable() {
  // Disabling does not put the scale back, so each run sets its own starting point.
  transform()->SetLocalScale(from);
  _tweenId = Tween::Scale(transform(), to, scaleTime).SetLoop(GetTweenLoopType(loopType)).id();
}

void UIAutoScale::OnDisable() { Tween::Cancel(std::exchange(_tweenId, 0)); }

}  // namespace vostrel
