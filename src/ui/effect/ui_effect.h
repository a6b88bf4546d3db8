#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/delegate.h"
#include "engine/math/quaternion.h"
#include "res/load/bundle_ref.h"

namespace vostrel {

class RectTransform;
class SceneObject;
class UIBase;
struct UIFxCfg;

enum class UIEffectState {
  Free,
  Loading,
  Playing,
  WillRemove,  ///< Stopped while it was loading.
  Stop,        ///< Stopped, and recycled by the next update.
  Destroy,
};

/// One instance of an effect's template, and its present use on a child of a window. Keep it alive across `Play`, which
/// calls the start function.
class UIEffect final : public Tracked {
 public:
  /// Gets the instance, just before it appears.
  using StartCallback = Delegate<void(RectTransform*)>;

  int effectId() const;
  const UIFxCfg& cfg() const { return *_cfg; }
  const std::string& uiName() const { return _uiName; }
  const std::string& targetName() const { return _targetName; }
  const std::string& waitAniName() const { return _waitAniName; }
  bool isBySys() const { return _isBySys; }
  UIEffectState state() const { return _state; }
  UIBase* targetUI() const { return _targetUI.get(); }
  SceneObject* target() const { return _target.get(); }

  bool IsLoop() const;
  bool IsValidTarget() const;
  bool IsEnd() const;
  /// Whether it has an instance.
  bool IsUseable() const { return static_cast<bool>(_effectRT); }

  /// Begins a use. Without an instance the effect is then `Loading`.
  void Init(UIBase& ui, SceneObject& target, std::string_view targetUIName, std::shared_ptr<const UIFxCfg> setting,
            Vector3 pos, StartCallback startFunc, Action stopFunc, bool isBySys);
  /// Takes over the instance, with the reference on its template's bundle.
  void SetEffectObj(SceneObject& instance, BundleRef bundle);

  void Play();
  /// Hides the instance and starts the delay and the life over. False without an instance.
  bool Replay();
  void SetStopState();
  /// Takes back a stop that came while the instance was loading.
  void ResumeLoading();
  /// Ends the use and parks the instance under `holder`. The stop function is left to the caller.
  [[nodiscard]] Action DoStop(RectTransform* holder);
  void DoDestroy(bool isLogout);

  /// What these three set before the instance has appeared waits for it.
  void SetScale(float x, float y);
  void SetRotation(float x, float y, float z);
  /// This also waits for an inactive window to open.
  void PlayAnim(std::string_view aniName);

  void UpdateEffectSort();

 private:
  void _PlayEffect();
  void _Appear();
  void _Hide();
  void _ApplyWaitingPose();
  void _PlayWaitingAnim();
  void _StopSound();
  void _ClearTarget();

  std::shared_ptr<const UIFxCfg> _cfg;
  BundleRef _bundle;
  std::string _uiName;
  std::string _targetName;
  std::string _waitAniName;
  Weak<UIBase> _targetUI;
  Weak<SceneObject> _target;
  Weak<RectTransform> _effectRT;
  UIEffectState _state = UIEffectState::Free;
  bool _isBySys = false;
  bool _isInStartFunc = false;
  bool _hasAppeared = false;
  int _soundEventId = 0;
  int _tweenId = 0;
  double _endTime = 0;
  Vector3 _pos;
  Quaternion _templateRotation;
  std::optional<Vector3> _setScale;
  std::optional<Vector3> _setRotation;
  StartCallback _startFunc;
  Action _stopFunc;
};

}  // namespace vostrel
