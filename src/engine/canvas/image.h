#pragma once

#include <memory>

#include "engine/canvas/graphic.h"
#include "engine/canvas/image_mesh.h"

namespace vostrel {

class Sprite;

enum class ImageType { Simple, Sliced, Tiled, Filled };

/// A graphic that shows a sprite, or its plain colour while it has none.
class Image : public Graphic {
 public:
  const std::shared_ptr<Sprite>& sprite() const { return _sprite; }
  void SetSprite(std::shared_ptr<Sprite> sprite);
  /// Shown in place of the sprite until it is set to null; for the states of a control.
  void SetOverrideSprite(std::shared_ptr<Sprite> sprite);
  const std::shared_ptr<Sprite>& shownSprite() const { return _overrideSprite ? _overrideSprite : _sprite; }

  ImageType type() const { return _type; }
  void SetType(ImageType type);

  float fillAmount() const { return _fill.amount; }
  /// Clamped to 0..1.
  virtual void SetFillAmount(float amount);
  FillMethod fillMethod() const { return _fill.method; }
  int fillOrigin() const { return _fill.origin; }
  bool fillClockwise() const { return _fill.clockwise; }
  void SetFillMethod(FillMethod method, int origin = 0, bool clockwise = true);

  /// The sprite's pixels to one canvas unit.
  float pixelsPerUnit() const;
  bool hasBorder() const;

  std::shared_ptr<Texture> mainTexture() const override;
  std::shared_ptr<Texture> alphaTexture() const override;
  void SetNativeSize() override;

  void Fields(FieldList& fields) override;

 protected:
  void PopulateMesh(CanvasMesh& mesh) override;

 private:
  void Replace(std::shared_ptr<Sprite>& slot, std::shared_ptr<Sprite> sprite);
  SpriteShape shape() const;

  std::shared_ptr<Sprite> _sprite;
  std::shared_ptr<Sprite> _overrideSprite;
  ImageType _type = ImageType::Simple;
  Fill _fill;
};

/// A graphic that shows a rectangle of a texture, or its plain colour while it has none.
class RawImage : public Graphic {
 public:
  const std::shared_ptr<Texture>& texture() const { return _texture; }
  void SetTexture(std::shared_ptr<Texture> texture);

  const Rect& uvRect() const { return _uvRect; }
  void SetUvRect(const Rect& uvRect);

  std::shared_ptr<Texture> mainTexture() const override { return _texture; }
  void SetNativeSize() override;

  void Fields(FieldList& fields) override;

 protected:
  void PopulateMesh(CanvasMesh& mesh) override;

 private:
  std::shared_ptr<Texture> _texture;
  Rect _uvRect{0, 0, 1, 1};
};

}  // namespace vostrel
