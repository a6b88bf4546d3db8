#pragma once

#include <string_view>
#include <vector>

#include "ui/anim/ui_ani_group.h"

namespace vostrel {

/// Plays the animations of the windows' fx data, at most one of a name on a window. Any callback may play and stop
/// animations and destroy windows.
class UIAniMgr {
 public:
  /// False when the window has no such animation. One that is playing goes on, and keeps its callbacks.
  bool PlayUIAni(UIBehaviour& ui, std::string_view aniName, LuaFunction finishCB, const LuaFunction& onRelocateTarget);
  bool PlayUIAni(UIBehaviour& ui, std::string_view aniName, UIAniGroup::FinishCallback finishCB);
  /// A fresh group for the caller to prepare and play, or null.
  UIAniGroup* ReadyPlayUIAni(UIBehaviour& ui, std::string_view aniName, UIAniGroup::FinishCallback finishCB);

  /// These call no callback.
  void StopUIAni(const UIBehaviour& ui, std::string_view aniName);
  void StopUIAni(const UIBehaviour& ui);

  bool IsUIAniPlaying(std::string_view uiName, std::string_view aniName) const;

  /// Ends the groups whose steps are all done, in the order of their loading, and calls their callbacks.
  void Update();

 private:
  UIAniGroup* _FindAniGroup(std::string_view uiName, std::string_view aniName) const;
  UIAniGroup* _WillPlayUIAni(UIBehaviour& ui, std::string_view aniName, const LuaFunction& onRelocateTarget);
  UIAniGroup* _LoadAniGroup(UIBehaviour& ui, std::string_view aniName, const LuaFunction& onRelocateTarget);
  template <class Callback>
  static bool _Play(UIAniGroup* group, UIBehaviour& ui, Callback finishCB);
  void _RemoveFrom(UIAniGroup& group);
  void _Stop(UIAniGroup* group);
  void _Finish(UIAniGroup& group);

  /// Prepared ones too.
  std::vector<UIAniGroup*> _playingAnis;
  std::vector<Weak<UIAniGroup>> _doneAnis;
  /// These go back to the pool at the end of the update, when none of their own code is running.
  std::vector<UIAniGroup*> _removedAnis;
};

}  // namespace vostrel
