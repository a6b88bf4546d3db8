/*
 * Loads atlases from JSON and finds their sprites by name. Lookups use an index from name to list
 * position, which is built at the first lookup and again when it is seen not to fit the list. A
 * lookup may therefore write to the atlas although it is const, so threads must not share one
 * without a lock.
 */
#include "engine/assets/atlas.h"

#include <algorithm>
#include <sstream>

#include "engine/assets/asset_loader.h"
#include "engine/base/ascii.h"

namespace vostrel {
namespace {

constexpr int kSizeBits = 12;
constexpr int kSizeMask = (1 << kSizeBits) - 1;

TPSpriteData ReadSpriteData(const JsonView& json, const TPAtlas& atlas) {
  TPSpriteData data{json["name"].AsString(), std::make_shared<Sprite>(atlas.mainTexture), json["sourceSize"].AsInt()};
  data.sprite->SetName(data.name);
  data.sprite->alphaTexture = atlas.alphaTexture;
  data.sprite->ReadShape(json, {"name", "sourceSize"});
  return data;
}

AssetBuilder LoadAtlas(AssetFile& file) {
  return [&file](AssetLinks& links) {
    const JsonView json = file.json();
    auto atlas = std::make_shared<TPAtlas>();
    // Both textures come before the sprites, which take them over from the atlas. A damaged
    // picture leaves null here, and the failure below then passes the damage on.
    atlas->mainTexture = links.Get<Texture>(json["mainTexture"]);
    if (!atlas->mainTexture) json["mainTexture"].Fail("an atlas needs a texture");
    atlas->alphaTexture = links.Get<Texture>(json["alphaTexture"]);
    atlas->atlasName = json["atlasName"].AsString();
    atlas->orgAtlasName = json["orgAtlasName"].AsString();
    atlas->atlasPath = json["atlasPath"].AsString();
    for (const JsonView& sprite : json["sprites"].Items()) atlas->spriteList.push_back(ReadSpriteData(sprite, *atlas));
    return atlas;
  };
}

const AssetLoaderRegistration kAtlas("Atlas", LoadAtlas);

}  // namespace

// 64 by 32 gives 64 + 32 * 4096 = 131136. Each side keeps 12 bits, so 4095 is the largest that
// survives.
int TPSpriteData::PackSize(int width, int height) { return (width & kSizeMask) | (height & kSizeMask) << kSizeBits; }

Vector2 TPSpriteData::GetSpriteSize() const {
  return {static_cast<float>(sourceSize & kSizeMask), static_cast<float>((sourceSize >> kSizeBits) & kSizeMask)};
}

const TPSpriteData* TPAtlas::GetSpriteData(std::string_view name) const {
  if (name.empty() || spriteList.empty()) return nullptr;
  if (_spriteIndices.size() != spriteList.size()) MarkSpriteListAsChanged();

  if (const size_t* index = FindOrNull(_spriteIndices, name)) {
    // Equal counts do not prove that the index fits. For the names a, a, b it holds a at 1 and b
    // at 2; once the first a is removed, both counts are 2, yet b's position is past the end.
    if (*index >= spriteList.size()) {
      MarkSpriteListAsChanged();
      index = FindOrNull(_spriteIndices, name);
    }
    return index ? &spriteList[*index] : nullptr;
  }
  // A renamed sprite is missing from the index although the counts still match.
  for (const TPSpriteData& data : spriteList) {
    if (data.name != name) continue;
    MarkSpriteListAsChanged();
    return &data;
  }
  return nullptr;
}

std::shared_ptr<Sprite> TPAtlas::GetSprite(std::string_view name) const {
  const TPSpriteData* data = GetSpriteData(name);
  return data ? data->sprite : nullptr;
}

std::vector<std::string> TPAtlas::GetListOfSprites(std::string_view match) const {
  const std::string wanted = Lowered(match);
  std::vector<std::string> words;
  std::istringstream pieces(wanted);
  for (std::string word; std::getline(pieces, word, ' ');) words.push_back(word);

  std::vector<std::string> names;
  for (const TPSpriteData& data : spriteList) {
    if (data.name.empty()) continue;
    const std::string name = Lowered(data.name);
    if (name == wanted) return {data.name};
    const auto isInName = [&](const std::string& word) { return name.find(word) != name.npos; };
    // An empty `match` yields no words, so every named sprite passes. "gold btn" finds
    // "Btn_Gold_Large".
    if (std::all_of(words.begin(), words.end(), isInName)) names.push_back(data.name);
  }
  return names;
}

void TPAtlas::MarkSpriteListAsChanged() const {
  _spriteIndices.clear();
  for (size_t i = 0; i < spriteList.size(); ++i) _spriteIndices[spriteList[i].name] = i;
}

// `self` is not needed, as the sprite has shared ownership of its own and can outlive the atlas.
std::shared_ptr<Asset> TPAtlas::FindPart(const std::shared_ptr<Asset>&, std::string_view name) {
  return GetSprite(name);
}

}  // namespace vostrel
