#pragma once

#include <memory>

#include "engine/assets/texture.h"
#include "engine/math/shapes.h"
#include "engine/math/vector.h"
#include "engine/scene/asset.h"

namespace vostrel {

class JsonView;

/// A rectangle of a texture, with what it takes to place and slice it.
class Sprite : public Asset {
 public:
  /// Shows the whole of `whole`, which must not be null.
  explicit Sprite(std::shared_ptr<Texture> whole);

  /// Takes "rect", "pivot", "border" and "pixelsPerUnit", where `json` has them. Throws `DataError` for a bad value and
  /// for a member that is neither one of these nor among `otherKeys`.
  void ReadShape(const JsonView& json, std::initializer_list<std::string_view> otherKeys);

  /// `rect` in texture coordinates.
  Rect uvRect() const;

  std::shared_ptr<Texture> texture;
  /// With split alpha, the texture whose red channel is the sprite's alpha; otherwise null.
  std::shared_ptr<Texture> alphaTexture;
  /// Pixels from the texture's bottom left.
  Rect rect;
  /// A fraction of `rect`.
  Vector2 pivot{0.5f, 0.5f};
  /// The pixels that slicing leaves unstretched: left (x), bottom (y), right (z) and top (w).
  Vector4 border{};
  float pixelsPerUnit = 100;
};

}  // namespace vostrel
