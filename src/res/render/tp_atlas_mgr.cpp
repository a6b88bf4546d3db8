/*
 * Loads each atlas on first request, keeps it in a process-wide map, and looks up sprites in it by
 * name.
 */
#include "res/render/tp_atlas_mgr.h"

#include "core/log/log.h"
#include "engine/base/immortal.h"
#include "res/load/res_mgr.h"

namespace vostrel {
namespace {

struct Atlases {
  StringMap<std::shared_ptr<TPAtlas>> byName;
};

}  // namespace

std::shared_ptr<TPAtlas> TPAtlasMgr::LoadAtlas(std::string_view atlasPath, std::string_view atlasName) {
  auto& atlases = Immortal<Atlases>().byName;
  // The path plays no part in a hit: once an atlas is cached, a request for the same name under
  // another path gets that first one.
  if (const auto* cached = FindOrNull(atlases, atlasName)) return *cached;
  std::shared_ptr<TPAtlas> atlas = ResMgr::LoadAsset<TPAtlas>(atlasPath, atlasName).GetAsset();
  // A failure is not stored, which is what lets the next call try again.
  if (atlas) atlases.emplace(atlasName, atlas);
  return atlas;
}

std::shared_ptr<Sprite> TPAtlasMgr::GetAtlasSprite(std::string_view atlasPath, std::string_view atlasName,
                                                   std::string_view spriteName) {
  const std::shared_ptr<TPAtlas> atlas = LoadAtlas(atlasPath, atlasName);
  if (!atlas) return nullptr;
  if (const TPSpriteData* data = atlas->GetSpriteData(spriteName)) return data->sprite;
  Log::Err<TPAtlasMgr>("Atlas[{0}/{1}] not find sprite:name = {2}", atlasPath, atlasName, spriteName);
  return nullptr;
}

}  // namespace vostrel
