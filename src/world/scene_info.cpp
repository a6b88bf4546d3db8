/*
 * Holds the table rows and the music of one scene, and hands them from one record to another. In a
 * switch `ApplyData` must fill the previous record before `SetData` gives the current one new
 * rows. The getters read through the rows and give 0 or an empty view while there are none.
 */
#include "world/scene_info.h"

#include <utility>

#include "app/services/sound_mgr.h"
#include "config/tables/scene_tables.h"

namespace vostrel {

void SceneInfo::SetData(std::shared_ptr<const SceneCfg> cfg, std::shared_ptr<const SceneResCfg> resCfg) {
  _cfg = std::move(cfg);
  _resCfg = std::move(resCfg);
  sceneBackGround = nullptr;
}

void SceneInfo::ApplyData(const SceneInfo& info) {
  SetData(info._cfg, info._resCfg);
  sceneBackGround = info.sceneBackGround;
  _musicId = info._musicId;
  _musicUniqueId = info._musicUniqueId;
}

void SceneInfo::PlaySceneMusic(const SceneInfo& previous) {
  // With no sound started yet there is nothing to keep or stop, so the comparison is skipped.
  if (_musicUniqueId > 0) {
    if (previous._musicId == _musicId) return;
    SoundMgr::StopSound(_musicUniqueId);
  }
  _musicUniqueId = SoundMgr::PlaySound(_musicId, true);
}

int SceneInfo::id() const { return _cfg ? _cfg->id : 0; }
int SceneInfo::resId() const { return _cfg ? _cfg->resId : 0; }
int SceneInfo::type() const { return _cfg ? _cfg->type : 0; }
std::string_view SceneInfo::assetPath() const { return _resCfg ? _resCfg->assetPath : std::string_view(); }
std::string_view SceneInfo::assetName() const { return _resCfg ? _resCfg->assetName : std::string_view(); }

}  // namespace vostrel
