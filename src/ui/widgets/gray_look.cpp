/*
 * Holds at most one borrowed material: the first `Apply` fetches it, later ones only set its two
 * values again, and `Remove` gives it back.
 */
#include "ui/widgets/gray_look.h"

#include <utility>

#include "engine/canvas/graphic.h"
#include "res/render/shader_mgr.h"
#include "ui/base/ui_def.h"

namespace vostrel {

Material& GrayLook::Apply(Graphic& graphic, std::string_view shaderName, float saturation, float brightness) {
  // `shaderName` counts only while no material is held; a different name has no effect until
  // `Remove` has run.
  if (!_material) {
    _material = ShaderMgr::GetMaterial(shaderName);
    _material->SetColor(ShaderMgr::ID_Color, Color::kWhite);
  }
  _material->SetFloat(ShaderMgr::ID_SATURATION, saturation);
  _material->SetFloat(ShaderMgr::ID_BRIGHTNESS, brightness);
  graphic.SetFlag(UIFlag::IsGray);
  graphic.SetMaterial(_material);
  return *_material;
}

void GrayLook::Remove(Graphic& graphic) {
  if (!_material) return;
  graphic.SetFlag(UIFlag::IsGray, false);
  graphic.SetMaterial(nullptr);
  ShaderMgr::ReleaseMaterial(std::exchange(_material, nullptr));
}

}  // namespace vostrel
