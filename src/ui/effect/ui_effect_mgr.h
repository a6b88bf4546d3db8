#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/string_map.h"
#include "ui/effect/indexed_set.h"
#include "ui/effect/ui_effect.h"

namespace vostrel {

class Template;

/// An effect that a window plays by itself while it is open.
struct UIBoundEffect {
  std::string targetName;
  int effectId = 0;
};

/// Plays the rows of the UI effect table on children of windows, at most one of an id on a child. Instances are kept
/// for reuse as long as a window that played their id exists. Start and stop functions may play and stop effects and
/// destroy windows; one that fails is logged.
class UIEffectMgr {
 public:
  /// Makes the holder of idle instances and reads the bound effects from the table.
  void Init();
  RectTransform* uiEffectPool() const { return _uiEffectPool.get(); }
  std::span<const UIBoundEffect> GetUIEffects(std::string_view uiName) const;

  /// An effect that is on the child already starts over if it is timed, and otherwise goes on. Either way it keeps its
  /// position and its functions.
  void PlayUIEffect(UIBase& ui, std::string_view targetUIName, int effectId, Vector3 pos,
                    UIEffect::StartCallback startFunc, Action stopFunc, bool isBySys);
  /// True from the request on.
  bool IsPlayingEffect(std::string_view uiName, std::string_view targetName, int effectId) const;

  /// The instances go, and their stop functions run, in the next update. The window's bound effects stop only with
  /// `isClearSys`.
  void StopEffects(std::string_view uiName, bool isClearSys);
  void StopEffect(std::string_view uiName, std::string_view targetName);
  void StopEffect(std::string_view uiName, std::string_view targetName, int effectId);

  void SetEffectScale(std::string_view uiName, std::string_view targetName, int effectId, float x, float y);
  void SetEffectRotation(std::string_view uiName, std::string_view targetName, int effectId, float x, float y, float z);
  void SetEffectAnim(std::string_view uiName, std::string_view targetName, int effectId, std::string_view aniName);

  void Update();

  /// For a main window that has left the registry: destroys the idle instances that no other window has played.
  void ReleaseUIEffects(std::string_view uiName);
  /// Destroys every instance, and calls no stop function.
  void OnLogout();

 private:
  /// Shared with whoever is calling it, and with its pending load.
  using EffectPtr = std::shared_ptr<UIEffect>;

  EffectPtr _FindEffect(std::string_view uiName, std::string_view targetName, int effectId) const;
  /// Whether a stopped load of this effect on this child took the request.
  bool _ResumeStoppedLoad(std::string_view uiName, std::string_view targetName, int effectId);
  /// Whether a new effect is needed.
  bool _PlayEffectBefore(std::string_view uiName, std::string_view targetName, const UIFxCfg& row);
  EffectPtr _TakeEffect(int effectId);
  void _LoadEffect(const EffectPtr& effect);
  void _LoadEffectFinish(std::shared_ptr<Template> asset, EffectPtr effect);
  void _StopWhere(const Delegate<bool(const UIEffect&)>& match);
  void _EndEffect(const EffectPtr& effect);
  bool _IsHasEffectUIExist(int effectId) const;
  void _TryRemoveEffect(int effectId);

  Weak<RectTransform> _uiEffectPool;
  /// What the scripts can name: every effect from its request until it ends or is stopped.
  std::vector<EffectPtr> _uiPlayingEffects;
  /// Stopped while their instance was loading. Asked for again on the same child, one goes on loading, and keeps the
  /// functions of its first request.
  std::vector<EffectPtr> _stoppedLoads;
  /// Those with an instance, in use and idle.
  std::vector<EffectPtr> _playingEffects;
  std::vector<EffectPtr> _useableEffects;
  std::unordered_map<int, UIndexedSet<std::string>> _effct2UIs;
  StringMap<UIndexedSet<int>> _ui2Effects;
  StringMap<std::vector<UIBoundEffect>> _uiEffectCaches;
};

}  // namespace vostrel
