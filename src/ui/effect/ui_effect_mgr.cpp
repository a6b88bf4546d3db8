/*
 * Takes each effect from request through load and play to reuse, with lists of shared pointers for
 * the stages. PlayUIEffect first tries to serve a request with what is already on the child, then
 * takes an idle effect or makes a new one, and goes through _LoadEffect and _LoadEffectFinish when
 * that has no instance. A stop only marks the effect and takes it off the list that lookups by
 * name use; Update later parks what is over and runs its stop function. Two maps between ids and
 * main windows decide when idle instances are destroyed. Init must run first, as it makes the
 * parking place.
 */
#include "ui/effect/ui_effect_mgr.h"

#include <algorithm>

#include "config/tables/window_tables.h"
#include "core/log/catch_all.h"
#include "engine/base/immortal.h"
#include "engine/scene/instancing.h"
#include "res/load/bundle_ref.h"
#include "res/load/res_mgr.h"
#include "ui/windows/ui_base.h"
#include "ui/windows/ui_mgr.h"

namespace vostrel {
namespace {

bool IsOn(const UIEffect& effect, std::string_view uiName, std::string_view targetName) {
  return effect.uiName() == uiName && effect.targetName() == targetName;
}

// Besides an effect whose time is up, this covers a stopped one, whose state has left Playing, and
// one whose instance has vanished, for example together with its window.
bool IsOver(const UIEffect& effect) {
  return !effect.IsUseable() || effect.state() != UIEffectState::Playing || effect.IsEnd();
}

}  // namespace

UIEffectMgr& UIMgr::uiEffectMgr() { return Immortal<UIEffectMgr>(); }

void UIEffectMgr::Init() {
  _uiEffectPool = UIMgr::CreateParkingPlace("UIEffect_Pool");
  for (const UIFxCfg& row : UIFxCfgMgr::GetAllCfgs()) {
    // Turns the table round, from rows to windows: a row 7 bound to ("Shop", "btnBuy") adds
    // {"btnBuy", 7} to the list of "Shop".
    for (const auto& [uiName, targetName] : row.bindUIs) _uiEffectCaches[uiName].push_back({targetName, row.id});
  }
}

std::span<const UIBoundEffect> UIEffectMgr::GetUIEffects(std::string_view uiName) const {
  const auto* effects = FindOrNull(_uiEffectCaches, uiName);
  // The span looks into the cache itself, which only Init changes. An unknown window gets an empty
  // one.
  return effects ? std::span(*effects) : std::span<const UIBoundEffect>();
}

void UIEffectMgr::PlayUIEffect(UIBase& ui, std::string_view targetUIName, int effectId, Vector3 pos,
                               UIEffect::StartCallback startFunc, Action stopFunc, bool isBySys) {
  const Transform* target = ui.FindChildUI(targetUIName);
  if (!target) return Log::Err<UIEffectMgr>("{0}.{1} play effet fail, target is null", ui.uiName(), targetUIName);
  std::shared_ptr<const UIFxCfg> row = UIFxCfgMgr::GetById(effectId);
  if (!row) return Log::Warn<UIEffectMgr>("{0}.{1} play effet fail, invalid effect id", ui.uiName(), targetUIName);
  if (!_PlayEffectBefore(ui.uiName(), targetUIName, *row)) return;

  // Recorded under the main window, because ReleaseUIEffects gets the name of one. Lookups and
  // stops go by ui.uiName() instead.
  _effct2UIs[effectId].AddUnique(ui.mainUIName());
  _ui2Effects[ui.mainUIName()].AddUnique(effectId);
  const EffectPtr effect = _TakeEffect(effectId);
  effect->Init(ui, *target->object(), targetUIName, std::move(row), pos, std::move(startFunc), std::move(stopFunc),
               isBySys);
  // Listed before the load or the start: a failed load erases it from here again, and the start
  // function may already look it up by name.
  _uiPlayingEffects.push_back(effect);
  if (!effect->IsUseable()) return _LoadEffect(effect);
  _playingEffects.push_back(effect);
  effect->Play();
}

bool UIEffectMgr::IsPlayingEffect(std::string_view uiName, std::string_view targetName, int effectId) const {
  return _FindEffect(uiName, targetName, effectId) != nullptr;
}

void UIEffectMgr::StopEffects(std::string_view uiName, bool isClearSys) {
  _StopWhere([&](const UIEffect& effect) { return effect.uiName() == uiName && (isClearSys || !effect.isBySys()); });
}

void UIEffectMgr::StopEffect(std::string_view uiName, std::string_view targetName) {
  _StopWhere([&](const UIEffect& effect) { return IsOn(effect, uiName, targetName); });
}

void UIEffectMgr::StopEffect(std::string_view uiName, std::string_view targetName, int effectId) {
  _StopWhere([&](const UIEffect& effect) { return effect.effectId() == effectId && IsOn(effect, uiName, targetName); });
}

void UIEffectMgr::SetEffectScale(std::string_view uiName, std::string_view targetName, int effectId, float x, float y) {
  // Only effects on _uiPlayingEffects are reached, so one that was stopped takes no more changes,
  // even while it waits for the next update.
  if (const EffectPtr effect = _FindEffect(uiName, targetName, effectId)) effect->SetScale(x, y);
}

void UIEffectMgr::SetEffectRotation(std::string_view uiName, std::string_view targetName, int effectId, float x,
                                    float y, float z) {
  if (const EffectPtr effect = _FindEffect(uiName, targetName, effectId)) effect->SetRotation(x, y, z);
}

void UIEffectMgr::SetEffectAnim(std::string_view uiName, std::string_view targetName, int effectId,
                                std::string_view aniName) {
  if (const EffectPtr effect = _FindEffect(uiName, targetName, effectId)) effect->PlayAnim(aniName);
}

void UIEffectMgr::Update() {
  // What a stop function plays or stops waits for the next update, so no chain of them can hold this one up.
  std::vector<EffectPtr> ended;
  // Only collects, because _EndEffect erases from _playingEffects and would invalidate this loop.
  // The copied pointers also keep the effects alive until the second pass is done.
  for (const EffectPtr& effect : _playingEffects) {
    if (IsOver(*effect)) ended.push_back(effect);
  }
  for (const EffectPtr& effect : ended) {
    // An earlier stop function may have replayed it.
    if (IsOver(*effect)) _EndEffect(effect);
  }
}

void UIEffectMgr::ReleaseUIEffects(std::string_view uiName) {
  const auto found = _ui2Effects.find(uiName);
  if (found == _ui2Effects.end()) return;
  // Extracting the node takes the window out of the map at once, yet leaves its key and ids
  // readable for the loop.
  const auto played = _ui2Effects.extract(found);
  for (const int effectId : played.mapped()) {
    _TryRemoveEffect(effectId);
    _effct2UIs[effectId].Remove(played.key());
  }
}

void UIEffectMgr::OnLogout() {
  // Each list is empty before its effects are destroyed. One in play is on two lists, so DoDestroy
  // reaches it twice. _uiEffectCaches stays, since it comes from the table and only Init fills it.
  for (auto* effects : {&_uiPlayingEffects, &_stoppedLoads, &_playingEffects, &_useableEffects}) {
    for (const EffectPtr& effect : std::exchange(*effects, {})) effect->DoDestroy(true);
  }
  _effct2UIs.clear();
  _ui2Effects.clear();
}

UIEffectMgr::EffectPtr UIEffectMgr::_FindEffect(std::string_view uiName, std::string_view targetName,
                                                int effectId) const {
  const auto found = std::ranges::find_if(_uiPlayingEffects, [&](const EffectPtr& effect) {
    return effect->effectId() == effectId && IsOn(*effect, uiName, targetName);
  });
  return found != _uiPlayingEffects.end() ? *found : nullptr;
}

bool UIEffectMgr::_PlayEffectBefore(std::string_view uiName, std::string_view targetName, const UIFxCfg& row) {
  if (row.isNotPlayLowerLv == 1) return false;
  const EffectPtr effect = _FindEffect(uiName, targetName, row.id);
  // A resumed load answers the request, so the result is turned round: resumed means that no new
  // effect is needed.
  if (!effect) return !_ResumeStoppedLoad(uiName, targetName, row.id);
  // The order of the tests matters: a loading or looping effect is left as it is, and only a timed
  // one gets to Replay, which starts it over. Replay fails without an instance, and then a new
  // effect replaces this one.
  if (effect->IsValidTarget() && (effect->state() == UIEffectState::Loading || effect->IsLoop() || effect->Replay()))
    return false;
  // It belongs to an earlier child of this name.
  StopEffect(uiName, targetName, row.id);
  return true;
}

bool UIEffectMgr::_ResumeStoppedLoad(std::string_view uiName, std::string_view targetName, int effectId) {
  const auto found = std::ranges::find_if(_stoppedLoads, [&](const EffectPtr& effect) {
    return effect->state() == UIEffectState::WillRemove && effect->effectId() == effectId &&
           IsOn(*effect, uiName, targetName) && effect->IsValidTarget();
  });
  if (found == _stoppedLoads.end()) return false;
  const EffectPtr effect = std::move(*found);
  _stoppedLoads.erase(found);
  // The first load is still pending and holds this same effect, so no second load is started. Back
  // on the list, it can be found by name again.
  effect->ResumeLoading();
  _uiPlayingEffects.push_back(effect);
  return true;
}

UIEffectMgr::EffectPtr UIEffectMgr::_TakeEffect(int effectId) {
  const auto found = std::ranges::find(_useableEffects, effectId, &UIEffect::effectId);
  // A new effect has no instance, which is what sends PlayUIEffect on to the load.
  if (found == _useableEffects.end()) return std::make_shared<UIEffect>();
  EffectPtr effect = std::move(*found);
  _useableEffects.erase(found);
  return effect;
}

void UIEffectMgr::_LoadEffect(const EffectPtr& effect) {
  const UIFxCfg& row = effect->cfg();
  if (row.isSyncLoad == 1) {
    ResMgr::LoadAsset<Template>(row.assetPath, row.assetName, {this, &UIEffectMgr::_LoadEffectFinish}, effect);
  } else {
    ResMgr::LoadAssetAsync<Template>(row.assetPath, row.assetName, {this, &UIEffectMgr::_LoadEffectFinish}, effect);
  }
}

void UIEffectMgr::_LoadEffectFinish(std::shared_ptr<Template> asset, EffectPtr effect) {
  const UIFxCfg& row = effect->cfg();
  // Made before the checks, and so for a failed or unwanted load too. Only the branch that makes
  // an instance hands it on to the effect.
  BundleRef bundle = BundleRef::OfLoad(row.assetPath, row.assetName, row.isSyncLoad != 1, asset != nullptr);
  std::erase(_stoppedLoads, effect);
  // The effect may have been stopped, or its child destroyed, while the load was pending. Then the
  // template is not instantiated and the effect is given up below.
  if (asset && effect->state() == UIEffectState::Loading && effect->IsValidTarget()) {
    effect->SetEffectObj(*Instantiate(*asset->root()), std::move(bundle));
    _playingEffects.push_back(effect);
    return effect->Play();
  }
  std::erase(_uiPlayingEffects, effect);
  effect->DoDestroy(false);
}

// Runs match twice on each effect, before and after SetStopState, so match must not depend on the
// state. Effects that have an instance stay on _playingEffects, where the next Update ends them;
// loading ones move to _stoppedLoads until their load finishes.
void UIEffectMgr::_StopWhere(const Delegate<bool(const UIEffect&)>& match) {
  for (const EffectPtr& effect : _uiPlayingEffects) {
    if (!match(*effect)) continue;
    effect->SetStopState();
    if (effect->state() == UIEffectState::WillRemove) _stoppedLoads.push_back(effect);
  }
  std::erase_if(_uiPlayingEffects, [&](const EffectPtr& effect) { return match(*effect); });
}

// The caller's pointer must not be an element of the two lists, since both erase it here. Update
// passes one from its own vector.
void UIEffectMgr::_EndEffect(const EffectPtr& effect) {
  std::erase(_uiPlayingEffects, effect);
  std::erase(_playingEffects, effect);
  if (!effect->IsUseable()) return effect->DoDestroy(false);

  // Idle before its stop function runs, so that a play from there finds this instance.
  const Action stopFunc = effect->DoStop(_uiEffectPool.get());
  _useableEffects.push_back(effect);
  // It was not idle yet when its window was released.
  _TryRemoveEffect(effect->effectId());
  // Runs last, from a local copy, so it is called even if _TryRemoveEffect has just destroyed the
  // effect.
  CatchAll<UIEffect>("stopFunc", stopFunc);
}

bool UIEffectMgr::_IsHasEffectUIExist(int effectId) const {
  // Uses find, as the index operator would add an empty entry for an id that no window has played.
  const auto found = _effct2UIs.find(effectId);
  return found != _effct2UIs.end() && std::ranges::any_of(found->second, UIMgr::IsUIExist);
}

// Destroys the idle effects of the id one by one. The count comes before each _TakeEffect, which
// would otherwise make a new effect once none is left.
void UIEffectMgr::_TryRemoveEffect(int effectId) {
  if (_IsHasEffectUIExist(effectId)) return;
  while (std::ranges::count(_useableEffects, effectId, &UIEffect::effectId)) _TakeEffect(effectId)->DoDestroy(false);
}

}  // namespace vostrel
