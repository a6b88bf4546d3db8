/*
 * Hands a camera fit the live position, scale and drawn size of the sprite on this object, with
 * two settings kept as fields.
 */
#include "app/services/cam_fit_to.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"

namespace vostrel {
namespace {

const ComponentRegistration<CamFitToSprite> kRegistration{"CamFitToSprite"};

}  // namespace

Vector3 CamFitToSprite::position() const { return transform()->position(); }

Vector2 CamFitToSprite::size() const {
  const SpriteRenderer* renderer = object()->GetComponent<SpriteRenderer>();
  // Without a renderer the size is zero. The bounds hold the object's scale already.
  const Vector3 size = renderer ? renderer->bounds().size : Vector3{};
  return {size.x, size.y};
}

Vector3 CamFitToSprite::localScale() const { return transform()->localScale(); }

void CamFitToSprite::Fields(FieldList& fields) {
  fields("camWidthScale", _camWidthScale);
  fields("isBottom2Top", _isBottom2Top);
}

}  // namespace vostrel
