/*
 * Loads sprites from JSON and works out which part of a texture they show. A sprite starts out
 * covering its whole texture, and `ReadShape` then narrows or adjusts that.
 */
#include "engine/assets/sprite.h"

#include "engine/assets/asset_loader.h"

namespace vostrel {
namespace {

AssetBuilder LoadSprite(AssetFile& file) {
  return [&file](AssetLinks& links) {
    std::shared_ptr<Texture> texture = links.Get<Texture>(file.json()["texture"]);
    // This must come before the constructor, which reads the texture's size.
    if (!texture) file.json()["texture"].Fail("a sprite needs a texture");
    auto sprite = std::make_shared<Sprite>(std::move(texture));
    sprite->ReadShape(file.json(), {"type", "texture"});
    return sprite;
  };
}

const AssetLoaderRegistration kSprite("Sprite", LoadSprite);

}  // namespace

Sprite::Sprite(std::shared_ptr<Texture> whole)
    : texture(std::move(whole)),
      rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())} {}

void Sprite::ReadShape(const JsonView& json, std::initializer_list<std::string_view> otherKeys) {
  FieldList fields;
  fields("rect", rect);
  fields("pivot", pivot);
  fields("border", border);
  fields("pixelsPerUnit", pixelsPerUnit);
  fields.Read(json, {}, otherKeys);
  // In a texture 64 wide, x 48 with width 16 ends at 64 and passes; width 17 fails. The fields
  // have already been overwritten when this throws.
  if (rect.x < 0 || rect.y < 0 || rect.width <= 0 || rect.height <= 0 || rect.xMax() > texture->width() ||
      rect.yMax() > texture->height())
    json["rect"].Fail("expected a rectangle inside the texture");
  if (pixelsPerUnit <= 0) json["pixelsPerUnit"].Fail("expected a number above 0");
}

Rect Sprite::uvRect() const {
  const auto width = static_cast<float>(texture->width());
  const auto height = static_cast<float>(texture->height());
  // In a 128 by 64 texture, the rectangle {32, 16, 64, 32} gives {0.25, 0.25, 0.5, 0.5}.
  return {rect.x / width, rect.y / height, rect.width / width, rect.height / height};
}

}  // namespace vostrel
