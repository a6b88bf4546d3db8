/*
 * Shares loaded atlases between images and counts their use by instance id. `_LoadAtlas` is the
 * one way into the cache, and finds an entry or loads it. `UnloadAtlas` drops an entry with its
 * last recorded user, and `OnLogout` drops them all. The cache is keyed by base name, while the
 * language variant is chosen at load time.
 */
#include "ui/widgets/ui_atlas_mgr.h"

#include <utility>

#include "app/services/multi_lang_mgr.h"
#include "config/tables/text_tables.h"
#include "core/env/env.h"
#include "core/log/log.h"
#include "core/scene/engine_ext.h"
#include "engine/assets/atlas.h"
#include "engine/base/immortal.h"
#include "res/load/res_mgr.h"
#include "ui/widgets/ui_image.h"
#include "ui/windows/ui_mgr.h"

namespace vostrel {

// Null while `UIMgr` is not initialised, so callers have to check it.
UIAtlasMgr* UIMgr::uiAtlasMgr() { return isInit() ? &Immortal<UIAtlasMgr>() : nullptr; }

bool UIAtlasMgr::SetSpriteByResourceCfg(UIImage& image, int resId) {
  const auto row = ResourceCfgMgr::GetById(resId);
  if (!row) {
    Log::Err<UIAtlasMgr>("ResourceCfg doesn't conatins {0} ,UIImage Path:[{1}].", resId,
                         EngineExt::GetFullPath(image.transform()));
    return false;
  }
  if (!image.atlas() || image.atlasName() != row->assetName) {
    // The new atlas is loaded before the old one is let go, so a failed load leaves the image with
    // what it had.
    auto atlas = _LoadAtlas(row->assetPath, row->assetName, image.instanceId(), image.isInit());
    if (!atlas) {
      Log::Err<UIAtlasMgr>("ResourceCfg Error, Asset not exist {0} .", row->assetName);
      return false;
    }
    // Must come before `SetAtlas`, since it finds the old entry by the image's current atlas name.
    if (image.atlas()) UnloadAtlas(image);
    image.SetAtlas(std::move(atlas), row->assetName);
  }
  image.SetSpriteName(row->spriteName);
  return true;
}

void UIAtlasMgr::SwitchAtlas(UIImage& image, bool isSetNativeSize) {
  const std::string name = image.atlasName();
  if (name.empty()) return;
  const std::string& path = Env::Require().UIAtlasPath;
  const std::string runtimeName = MultiLangMgr::GetRuntimeResName(path, name);
  if (image.atlas() && image.atlas()->atlasName == runtimeName) return;
  // An entry that is still cached under the base name would be handed back as it is. Ending this
  // image's use first removes the entry if no other user is left, and the load below then fetches
  // the current variant.
  UnloadAtlas(image);

  auto atlas = _LoadAtlas(path, name, image.instanceId(), image.isInit());
  if (!atlas) return Log::Err<UIAtlasMgr>("SwitchAtlas can't find {0}  {1}", name, runtimeName);
  image.SetAtlas(std::move(atlas), name);
  image.SetSpriteName(image.spriteName());
  if (isSetNativeSize) image.SetNativeSize();
}

void UIAtlasMgr::UnloadAtlas(const UIImage& image) {
  const auto found = _atlases.find(image.atlasName());
  if (found == _atlases.end()) return;
  // An image that was never recorded erases nothing, and so cannot release an atlas. With users 7
  // and 9, the entry outlives the first to leave and goes with the second.
  if (found->second.users.erase(image.instanceId()) == 0 || !found->second.users.empty()) return;
  _atlases.erase(found);
}

std::shared_ptr<TPAtlas> UIAtlasMgr::GetAtlas(int resId, bool isRecord) {
  // Such uses are all recorded under id 0, so repeated calls leave a single entry in the user set.
  if (const auto row = ResourceCfgMgr::GetById(resId)) return _LoadAtlas(row->assetPath, row->assetName, 0, isRecord);
  Log::Err<UIAtlasMgr>("ResourceCfg doesn't conatins {0}", resId);
  return nullptr;
}

void UIAtlasMgr::OnLogout() { _atlases.clear(); }

// `path` matters only when the name is not cached. A failed load stores nothing, so the next call
// tries again. Users form a set: an image that asks twice is still released by one `UnloadAtlas`.
std::shared_ptr<TPAtlas> UIAtlasMgr::_LoadAtlas(std::string_view path, std::string_view name, int instanceId,
                                                bool isRecord) {
  Entry* entry = FindOrNull(_atlases, name);
  if (!entry) {
    auto [atlas, bundle] = ResMgr::TryLoadAsset<TPAtlas>(path, name);
    if (!atlas) {
      Log::Err<UIAtlasMgr>("load atlas [{0}] failed...", MultiLangMgr::GetRuntimeResName(path, name));
      return nullptr;
    }
    entry = &_atlases.emplace(name, Entry{std::move(atlas), std::move(bundle), {}}).first->second;
  }
  if (isRecord) entry->users.insert(instanceId);
  return entry->atlas;
}

}  // namespace vostrel
