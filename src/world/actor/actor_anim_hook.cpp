/*
 * Watches one animation at a time by polling the actor from a repeating timer, until it is played
 * out or replaced. The timer, name, actor and callback are set and dropped together.
 */
#include "world/actor/actor_anim_hook.h"

#include "core/time/timer_heap.h"
#include "world/actor/battle_actor.h"

namespace vostrel {
namespace {

// Checks come after 50, 150, 250 milliseconds and so on, so the callback can lag behind the
// animation's end by about one interval.
constexpr int kFirstCheckMilliseconds = 50;
constexpr int kCheckMilliseconds = 100;

}  // namespace

bool ActorAnimHook::PlayAnim(BattleActor& actor, std::string_view aniName, Action onComplete) {
  _Forget();
  if (!actor.PlayAnim(aniName)) {
    onComplete();
    return false;
  }
  _actor = &actor;
  _aniName = aniName;
  _onComplete = std::move(onComplete);
  _timerId = StaticTimerHeap::AddMillisecondTimer(kFirstCheckMilliseconds, kCheckMilliseconds,
                                                  {this, &ActorAnimHook::_CheckAnim});
  return true;
}

void ActorAnimHook::_CheckAnim() {
  if (!ActorExt::CheckValid(_actor.get())) {
    _Forget();
    return;
  }
  if (_actor->IsWaitingPlayAnim(_aniName)) return;
  if (_actor->IsPlayingAnim(_aniName) && _actor->GetCurrentNormalizedTime(0) < kAnimPlayedOut) return;
  // State is cleared before the call, so the callback may start another animation here without
  // having it wiped afterwards.
  const Action onComplete = _Forget();
  onComplete();
}

Action ActorAnimHook::_Forget() {
  StaticTimerHeap::RemoveTimer(std::exchange(_timerId, 0));
  _actor = nullptr;
  _aniName.clear();
  return std::exchange(_onComplete, nullptr);
}

}  // namespace vostrel
