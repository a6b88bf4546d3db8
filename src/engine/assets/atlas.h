#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_parts.h"
#include "engine/assets/sprite.h"
#include "engine/base/string_map.h"

namespace vostrel {

/// One sprite of an atlas.
struct TPSpriteData {
  std::string name;
  std::shared_ptr<Sprite> sprite;
  /// The source picture's width in bits 0 to 11 and its height in bits 12 to 23.
  int sourceSize = 0;

  static int PackSize(int width, int height);
  Vector2 GetSpriteSize() const;
};

/// Named sprites that share one texture. Its parts are its sprites.
class TPAtlas : public Asset, public AssetParts {
 public:
  /// Null for an unknown name. Of two sprites with one name, the later counts.
  const TPSpriteData* GetSpriteData(std::string_view name) const;
  std::shared_ptr<Sprite> GetSprite(std::string_view name) const;

  /// The one name that equals `match` ignoring case, or else the names that hold every word of it, in list order.
  std::vector<std::string> GetListOfSprites(std::string_view match = {}) const;

  /// Call after reordering or renaming sprites; lookups notice only a change of their number.
  void MarkSpriteListAsChanged() const;
  /// Nothing is derived from the other fields, so a change of those needs no work.
  void MarkAsChanged() const {}

  static bool CheckIfRelated(const TPAtlas* a, const TPAtlas* b) { return a != nullptr && a == b; }
  bool Equals(const TPAtlas* other) const { return other != nullptr && other->mainTexture == mainTexture; }

  std::shared_ptr<Asset> FindPart(const std::shared_ptr<Asset>& self, std::string_view name) override;

  std::vector<TPSpriteData> spriteList;
  std::shared_ptr<Texture> mainTexture;
  /// Null unless the alpha is split off.
  std::shared_ptr<Texture> alphaTexture;
  /// For a language variant, `atlasName` is the variant's name and `orgAtlasName` the one that users ask for.
  std::string atlasName;
  std::string orgAtlasName;
  std::string atlasPath;

 private:
  mutable StringMap<size_t> _spriteIndices;
};

}  // namespace vostrel
