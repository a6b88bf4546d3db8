#pragma once

#include <string>
#include <string_view>

#include "engine/base/delegate.h"
#include "engine/scene/component.h"

namespace vostrel {

class BattleActor;

/// An animation counts as played out from this normalised time on.
inline constexpr float kAnimPlayedOut = 0.95f;

/// On an actor's root: plays one animation and calls back when it has played out or been replaced.
class ActorAnimHook : public Component {
 public:
  /// A refused animation calls back at once. The callback of an earlier one is dropped, as it is when the actor unloads
  /// or is deactivated.
  bool PlayAnim(BattleActor& actor, std::string_view aniName, Action onComplete);

 protected:
  void OnDisable() override { _Forget(); }

 private:
  void _CheckAnim();
  /// Stops watching and gives up the callback.
  Action _Forget();

  int _timerId = 0;
  std::string _aniName;
  Weak<BattleActor> _actor;
  Action _onComplete;
};

}  // namespace vostrel
