/*
 * Draws a sprite as one quad whose corners are already in world space. The same local rectangle,
 * sized and placed by the sprite, serves both the visibility test and the quad, so the two agree.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/assets/sprite.h"
#include "engine/render/quad.h"
#include "engine/scene/fields.h"
#include "engine/scene/transform.h"

namespace vostrel {
namespace {

const ComponentRegistration<SpriteRenderer> kRegistration{"SpriteRenderer"};

}  // namespace

Bounds SpriteRenderer::bounds() const {
  const Rect rect = localRect();
  return TransformBounds(transform()->localToWorld(), {WithZ(rect.center()), WithZ(rect.size())});
}

void SpriteRenderer::Draw(Painter& painter) {
  // The sprite is tested here because the lines below read its UVs and textures without another
  // check.
  if (!_sprite || !painter.MaySee(bounds())) return;
  // Placing the corners here lets sprites with different poses share a draw call.
  const Matrix4& toWorld = transform()->localToWorld();
  const Rect rect = localRect();
  const auto quad = MakeQuad(toWorld.TransformPoint(WithZ(rect.min())), toWorld.TransformVector({rect.width, 0, 0}),
                             toWorld.TransformVector({0, rect.height, 0}), ToColor32(_color), _sprite->uvRect());
  painter.DrawTriangles({sharedMaterial().get(), _sprite->texture.get(), _sprite->alphaTexture.get()}, quad, {});
}

void SpriteRenderer::Fields(FieldList& fields) {
  Renderer::Fields(fields);
  fields("sprite", _sprite);
  fields("color", _color);
}

Rect SpriteRenderer::localRect() const {
  if (!_sprite) return {};
  // A sprite of 100 by 50 pixels at 100 pixels per unit with pivot (0.5, 0) measures 1 by 0.5 and
  // spans (-0.5, 0) to (0.5, 0.5).
  const Vector2 size = _sprite->rect.size() * DivideOrZero(1, _sprite->pixelsPerUnit);
  const Vector2 corner = -Scale(size, _sprite->pivot);
  return Rect::Between(corner, corner + size);
}

}  // namespace vostrel
