#pragma once

#include <string>
#include <string_view>

#include "core/pools/obj_pool.h"
#include "ui/base/ui_fx_data.h"

namespace vostrel {

class UIBehaviour;

/// One step of an animation. After its delay it acts on one object of a window, at once or through a tween.
class BaseUIAni : public IReusableObj, public Tracked {
 public:
  virtual UIAniType aniType() const = 0;
  const std::string& aniName() const { return _setting->aniName; }
  bool done() const { return _done; }

  /// `setting` must last until the step is back in its pool.
  bool Load(std::string_view groupName, const UIAnimSettingData& setting, UIBehaviour& ui, Transform& target,
            bool isPlayLowerLv);
  /// Looks for the target again if it has gone.
  virtual void OnUpdateTarget(UIBehaviour& ui);

  /// Gives the target of an undelayed step its start state, ahead of `Play`.
  void Ready2Play();
  void Play();
  /// The step does not complete, but its target takes the end state.
  void Stop();
  /// A tween ends silently with its target, so the group asks this of its steps in every frame.
  void CompleteIfTargetGone();
  void OnComplete();
  /// For an owner that drives steps itself; the player calls neither.
  virtual void OnUpdate() {}
  virtual void OnReset() {}

  void OnReuse() override;

 protected:
  virtual bool OnLoad(const UIAnimSettingData&) { return true; }
  /// The next three are called only while the window and the target exist.
  virtual void OnReadyPlay() {}
  virtual void OnPlay() {}
  virtual void OnStop() {}
  virtual bool _HasTarget() const { return static_cast<bool>(_target); }

  /// False when the step is to jump to its end.
  bool _isCanPlay() const;
  float _duration() const;
  /// Gives a new tween the step's ease and loop, and completes the step with it.
  void _StartTween(Tween tween);

  Weak<UIBehaviour> _bindUI;
  const UIAnimSettingData* _setting = nullptr;
  Weak<SceneObject> _target;
  /// Whether the delay of this play is over.
  bool _hasBegun = false;

 private:
  bool _CanAct() const;
  void _DelayPlay();

  int _uniqueId = 0;
  bool _playLowerLv = false;
  bool _loaded = false;
  bool _playing = false;
  bool _done = false;
};

/// Lends steps, from a pool for each type.
struct UIAniFactory {
  /// Null, after an error line, for an unknown type.
  static BaseUIAni* Create(UIAniType aniType);
  static void Reuse(BaseUIAni* step) { ObjPool::Reuse(step); }
};

}  // namespace vostrel
