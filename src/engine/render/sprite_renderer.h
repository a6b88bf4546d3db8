#pragma once

#include <memory>

#include "engine/math/color.h"
#include "engine/render/renderer.h"

namespace vostrel {

class Sprite;

/// Shows a sprite in its object's x-y plane, from both sides, with the sprite's pivot at the object's position.
class SpriteRenderer : public Renderer {
 public:
  const std::shared_ptr<Sprite>& sprite() const { return _sprite; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }

  Color color() const { return _color; }
  void SetColor(Color color) { _color = color; }

  /// In the world; without a sprite, a point at the object's position.
  Bounds bounds() const;

  void Draw(Painter& painter) override;
  void Fields(FieldList& fields) override;

 private:
  Rect localRect() const;

  std::shared_ptr<Sprite> _sprite;
  Color _color = Color::kWhite;
};

}  // namespace vostrel
