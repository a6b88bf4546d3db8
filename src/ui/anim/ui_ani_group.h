#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/pools/obj_pool.h"
#include "engine/lua/lua_value.h"

namespace vostrel {

class BaseUIAni;
class Transform;
struct UIAnimGroupData;
class UIBehaviour;
class UIFxData;

/// The steps of one animation on one window. `UIAniMgr` owns it: keep a `Weak`, which dies when it ends or is stopped.
class UIAniGroup final : public IReusableObj, public Tracked {
 public:
  using FinishCallback = Delegate<void(UIBehaviour& ui, std::string_view aniName)>;

  const std::string& aniName() const { return _aniName; }
  const std::string& bindUIName() const { return _uiName; }
  bool loaded() const { return _loaded; }
  bool playing() const { return _playing; }
  bool done() const { return _loaded && _doneAniCount == _anis.size(); }
  std::span<BaseUIAni* const> aniList() const { return _anis; }

  /// `groupSetting` is one of the window's. `onRelocateTarget`, unless nil, names the target of each step by its index.
  /// A step whose target is missing is left out; only an unknown type, or the window's end, fails the group.
  bool Load(const UIAnimGroupData& groupSetting, UIBehaviour& ui, const LuaFunction& onRelocateTarget);
  /// Each form leaves the other's callback in place.
  void OnUpdateTarget(UIBehaviour& ui, LuaFunction finishCB);
  void OnUpdateTarget(UIBehaviour& ui, FinishCallback finishCB);

  /// Puts the undelayed steps into their start state.
  void Ready2Play();
  void Play();
  /// For good, and with no callback.
  void Stop();
  /// Counts the steps that are done.
  void Update();
  void CallFinish() const;

  void OnReuse() override;

 private:
  Transform* _FindTarget(const UIAnimGroupData& groupSetting, size_t index, const LuaFunction& onRelocateTarget) const;
  void _Rebind(UIBehaviour& ui);
  bool _CanStart() const;

  bool _loaded = false;
  bool _playing = false;
  size_t _doneAniCount = 0;
  std::string _aniName;
  std::string _uiName;
  /// The steps point into it.
  std::shared_ptr<const UIFxData> _fxData;
  std::vector<BaseUIAni*> _anis;
  Weak<UIBehaviour> _bindUI;
  LuaFunction _scriptFinishCB;
  FinishCallback _finishCB;
};

}  // namespace vostrel
