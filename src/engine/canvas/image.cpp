#include "engine/canvas/image.h"

#include <cmath>
#include <utility>

#include "engine/assets/sprite.h"
#include "engine/math/scalar.h"
#include "engine/scene/fields.h"

namespace vostrel {
namespace {

const ComponentRegistration<Image, RawImage> kRegistration{"Image", "RawImage"};

/// A sprite with so many pixels to a world unit has one to a canvas unit.
constexpr float kReferencePixelsPerUnit = 100;

void SetFixedSize(RectTransform* rect, Vector2 size) {
  rect->SetAnchorMax(rect->anchorMin());
  rect->SetSizeDelta(size);
}

}  // namespace

void Image::SetSprite(std::shared_ptr<Sprite> sprite) { Replace(_sprite, std::move(sprite)); }

void Image::SetOverrideSprite(std::shared_ptr<Sprite> sprite) { Replace(_overrideSprite, std::move(sprite)); }

void Image::Replace(std::shared_ptr<Sprite>& slot, std::shared_ptr<Sprite> sprite) {
  if (slot == sprite) return;
  slot = std::move(sprite);
  MarkVerticesDirty();
  MarkMaterialDirty();
}

void Image::SetType(ImageType type) {
  if (_type == type) return;
  _type = type;
  MarkVerticesDirty();
}

void Image::SetFillAmount(float amount) {
  amount = Clamp01(amount);
  if (_fill.amount == amount) return;
  _fill.amount = amount;
  MarkVerticesDirty();
}

void Image::SetFillMethod(FillMethod method, int origin, bool clockwise) {
  _fill = {method, origin, clockwise, _fill.amount};
  MarkVerticesDirty();
}

float Image::pixelsPerUnit() const {
  const Sprite* shown = shownSprite().get();
  return shown != nullptr && shown->pixelsPerUnit > 0 ? shown->pixelsPerUnit / kReferencePixelsPerUnit : 1;
}

bool Image::hasBorder() const { return shownSprite() && shownSprite()->border != Vector4{}; }

std::shared_ptr<Texture> Image::mainTexture() const { return shownSprite() ? shownSprite()->texture : nullptr; }

std::shared_ptr<Texture> Image::alphaTexture() const { return shownSprite() ? shownSprite()->alphaTexture : nullptr; }

void Image::SetNativeSize() {
  if (shownSprite()) SetFixedSize(rectTransform(), shape().size);
}

SpriteShape Image::shape() const {
  const Sprite* shown = shownSprite().get();
  if (shown == nullptr) return {};
  const float scale = 1 / pixelsPerUnit();
  return {shown->uvRect(), shown->rect.size() * scale, shown->border * scale};
}

void Image::PopulateMesh(CanvasMesh& mesh) {
  const Rect area = rectTransform()->rect();
  const Color32 vertexColor = ToColor32(color());
  if (_type == ImageType::Filled) {
    AddFilledPicture(mesh, area, shape(), _fill, vertexColor);
  } else if (_type == ImageType::Sliced && hasBorder()) {
    AddSlicedPicture(mesh, area, shape(), vertexColor);
  } else if (_type == ImageType::Tiled && shownSprite()) {
    AddTiledPicture(mesh, area, shape(), vertexColor);
  } else {
    AddQuad(mesh, area, shape().uv, vertexColor);
  }
}

void Image::Fields(FieldList& fields) {
  Graphic::Fields(fields);
  fields("sprite", _sprite);
  fields("imageType", _type);
  fields("fillMethod", _fill.method);
  fields("fillOrigin", _fill.origin);
  fields("fillClockwise", _fill.clockwise);
  fields("fillAmount", _fill.amount);
}

void RawImage::SetTexture(std::shared_ptr<Texture> texture) {
  if (_texture == texture) return;
  _texture = std::move(texture);
  MarkMaterialDirty();
}

void RawImage::SetUvRect(const Rect& uvRect) {
  _uvRect = uvRect;
  MarkVerticesDirty();
}

void RawImage::SetNativeSize() {
  if (!_texture) return;
  SetFixedSize(rectTransform(), {std::nearbyint(static_cast<float>(_texture->width()) * _uvRect.width),
                                 std::nearbyint(static_cast<float>(_texture->height()) * _uvRect.height)});
}

void RawImage::PopulateMesh(CanvasMesh& mesh) { AddQuad(mesh, rectTransform()->rect(), _uvRect, ToColor32(color())); }

void RawImage::Fields(FieldList& fields) {
  Graphic::Fields(fields);
  fields("texture", _texture);
  fields("uvRect", _uvRect);
}

}  // namespace vostrel
