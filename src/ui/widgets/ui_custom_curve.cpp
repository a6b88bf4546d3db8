/*
 * Registers a component that holds one authored curve and lists it as a field.
 */
#include "ui/widgets/ui_custom_curve.h"

#include "engine/scene/fields.h"

namespace vostrel {
namespace {

const ComponentRegistration<UICustomCurve> kRegistration{"UICustomCurve"};

}  // namespace

void UICustomCurve::Fields(FieldList& fields) { fields("curve", curve); }

}  // namespace vostrel
