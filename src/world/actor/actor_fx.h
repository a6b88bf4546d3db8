#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "world/actor/effect_play.h"

namespace vostrel {

class BattleActor;

/// An effect that belongs to an actor: it hangs on the actor's root or on a node of its model, and ends with the actor.
class ActorFx : public EffectPlay {
 public:
  /// How far each tier of a row raises the sorting order.
  static constexpr int ORDER_OFFEET = 1000;

  /// The playing effect of any actor with this unique id, or null.
  static ActorFx* Find(int uniqueId);
  /// Room for `count` effects playing at once.
  static void Reserve(size_t count);
  static void StopById(int uniqueId);

  /// Ignored while playing.
  void Init(BattleActor& actor, std::shared_ptr<const EffectCfg> cfg);
  /// Asks for the instance after the row's delay, and gives the unique id. An effect whose template cannot be loaded
  /// may have completed by then.
  int Start();
  void Stop() override;
  /// From `Init` until it stops.
  bool isPlaying() const { return uniqueId() != 0; }

  /// Tweens the scale of an instance that has arrived over `scaleTime` milliseconds. The callback gets the unique id.
  void Scale(int scaleTime, Vector3 from, Vector3 to, Delegate<void(int)> onComplete);

  /// Called when it ends by itself, not when it is stopped.
  ActorFx& SetOnComplete(Action onComplete);
  /// Position and scale are local, and count when the instance arrives. A scale whose x is not above 0 means the row's.
  ActorFx& SetPos(Vector3 pos);
  ActorFx& SetPos(float x, float y, float z) { return SetPos({x, y, z}); }
  ActorFx& SetScale(float x, float y, float z);
  /// Kept, but not applied: the instance keeps its template's rotation.
  ActorFx& SetEulerAngles(Vector3 degrees);
  ActorFx& SetEulerAngles(float x, float y, float z) { return SetEulerAngles({x, y, z}); }
  /// Also moves an instance that has arrived.
  ActorFx& SetParent(Transform* parent);

  /// The parent is this node of the actor's model, by whose name the effect follows a change of model.
  void HangOn(Transform* node, std::string_view hangNode);
  const std::string& hangNode() const { return _hangNode; }

  void OnRecycle() { ObjPool::Reuse(this); }

 protected:
  void OnFxGOLoaded(GObject& go) override;

 private:
  Weak<BattleActor> _actorRef;
  Vector3 _scale;
  std::string _hangNode;
  int _tweenId = 0;
  Delegate<void(int)> _onScaled;
};

/// An actor effect that ends after its row's time, by the clock that runs on during a pause.
class ActorTimeFx final : public ActorFx {
 protected:
  void OnFxGOLoaded(GObject& go) override;
};

using IActorFx = ActorFx;

struct ActorFxFlag {
  /// 10001, 10002, ...
  static int GetDynamincFlag();
};

}  // namespace vostrel
