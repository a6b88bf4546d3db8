/*
 * Carries one play of an effect: Begin gives it an id and a row, RequestInstance fetches the
 * instance, and _OnFxLoaded places and shows it. Complete runs the callback and then stops the
 * play, while Stop alone drops the callback unrun. isLoop and _OnFxLoaded read the row without a
 * test, so they need a play that has begun and not stopped.
 */
#include "world/actor/effect_play.h"

#include <algorithm>

#include "app/services/sound_mgr.h"
#include "app/services/time_mgr.h"
#include "config/tables/model_tables.h"
#include "core/entity/id_utility.h"
#include "core/log/log.h"
#include "engine/base/scope_exit.h"
#include "res/pools/assets_pool.h"
#include "world/battle/btle_mgr.h"

namespace vostrel {

std::shared_ptr<const EffectCfg> FindEffectCfg(int fxId) {
  auto cfg = EffectCfgMgr::TryGetById(fxId);
  if (!cfg) Log::Err("Effect cfg not found, id = {0}", fxId);
  return cfg;
}

Vector3 EffectOffset(const EffectCfg& cfg, float actorHeight) {
  // A height of 2 and an offset of (0, 0.5, 0) give (0, 2.5, -0.1), as z is held at -0.1 or below.
  return {cfg.offset.x, actorHeight + cfg.offset.y, std::min(cfg.offset.z, -0.1f)};
}

void EffectPlay::Begin(std::shared_ptr<const EffectCfg> cfg) {
  _uniqueId = IdUtility::GetUniqueId();
  _fxCfg = std::move(cfg);
}

int EffectPlay::fxId() const { return _fxCfg ? _fxCfg->id : 0; }

bool EffectPlay::isLoop() const { return _fxCfg->time <= 0; }

bool EffectPlay::isDone() const { return _isLoaded && !isLoop() && TimeMgr::clientStartup() >= _endTime; }

void EffectPlay::RequestInstance(bool isAsync) {
  _isLoading = true;
  // Keeps the row alive for the call: the play may complete inside it, and Stop then lets go of
  // _fxCfg while the row's strings are still in use as arguments.
  const std::shared_ptr<const EffectCfg> cfg = _fxCfg;
  if (isAsync) {
    // The callback ends with this play, and the pool then keeps the instance.
    AssetsPool::GetFx(cfg->assetPath, cfg->assetName, {this, &EffectPlay::_OnFxLoaded});
  } else {
    _OnFxLoaded(AssetsPool::GetFx(cfg->assetPath, cfg->assetName));
  }
}

void EffectPlay::_OnFxLoaded(GObject* go) {
  if (!go || !_parent) {
    if (go) go->Recycle();
    Complete();
    return;
  }
  const int made = AssetsPool::ReserveFx(_fxCfg->assetPath, _fxCfg->assetName, BtleMgr::usualEffectCount());
  if (made > 0) BtleMgr::KeepSpareObjects(made);
  _isLoading = false;
  _isLoaded = true;
  _fxGo = go;
  _endTime = TimeMgr::clientStartup() + _fxCfg->time;
  const int audioId = _fxCfg->audioId;

  go->RestoreLook();
  go->SetParent(_parent.get(), false);
  go->trans()->SetLocalPosition(_pos);
  go->trans()->SetLocalScale(_fxCfg->scale);
  // Runs after the row's position and scale, so that an override can replace them, and before the
  // instance is activated.
  OnFxGOLoaded(*go);
  go->SetActive(true);
  if (audioId > 0) SoundMgr::PlaySoundAtPos(audioId, go->position(), true);
}

void EffectPlay::Complete() {
  // The callback may stop this play and begin the next.
  const ScopeExit stop([play = Weak<EffectPlay>(this)] {
    if (play) play->Stop();
  });
  // Emptied before the call, so that the callback can set one for the next play.
  std::exchange(_onComplete, nullptr)();
}

void EffectPlay::Stop() {
  // Ends the handles given out for this play, so that a late load or the stop in Complete cannot
  // reach the next play of the same object.
  ExpireHandles();
  _uniqueId = 0;
  _isLoading = _isLoaded = false;
  _fxCfg = nullptr;
  _pos = _eulerAngles = Vector3::kZero;
  _parent = nullptr;
  _onComplete = nullptr;
  if (_fxGo) _fxGo->Recycle();
}

}  // namespace vostrel
