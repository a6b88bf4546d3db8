/*
 * Looks up by name, at each call, the object layers for shown and parked UI.
 */
#include "ui/base/ui_def.h"

#include "core/scene/layer_names.h"
#include "core/scene/layer_utility.h"

namespace vostrel {

int UIDef::ActiveUILayer() { return LayerUtility::NameToLayer("UI"); }
int UIDef::InactiveUILayer() { return LayerUtility::NameToLayer(LayerNames::InactiveUI); }

}  // namespace vostrel
