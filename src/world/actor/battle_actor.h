#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/pools/pooled.h"
#include "engine/loop/routine.h"
#include "engine/math/color.h"
#include "world/actor/actor.h"
#include "world/actor/actor_fx.h"
#include "world/actor/create_actor_cmd.h"
#include "world/battle/range.h"

namespace vostrel {

class ActorEntity;
struct RangeCfg;

struct ActorFlags {
  static constexpr int IsDead = 1;
  static constexpr int IsLoaded = 2;
  static constexpr int IsSpriteAsset = 3;
};

struct HandNodeType {
  static constexpr int CollectNode = 1;
  static constexpr int BillboardNode = 2;
  static constexpr int MainBody = 3;
};

/// The visible side of an entity. Its model and appearances arrive over several frames; what is asked of it before the
/// model is shown waits for that.
class BattleActor final : public Actor {
 public:
  /// The effect slots that an actor takes when it loads, so that the thick of a fight needs no new ones.
  static constexpr size_t kUsualFxSlots = 8;

  /// The command must be an `OnCreateActorCmd`.
  BattleActor() { _actorFxs.reserve(2 * kUsualFxSlots); }
  /// Has the pool of the holders of models of this type own at least `count`.
  static void ReserveHolders(ActorAssetType type, size_t count);

  bool Load(const CreateActorCmd& cmd) override;
  void OnReuse() override;

  int rid() const { return _rid; }
  int modelId() const { return _modelId; }
  ActorAssetType assetType() const { return _assetType; }
  float radius() const { return _radius; }
  float height() const { return _height; }
  const std::string& sortingLayer() const { return _sortingLayer; }
  int sortingOrder() const { return _sortingOrder; }

  bool isDead() const { return _isDead; }
  void SetAsDead() { _isDead = true; }
  void SetAsAlive() { _isDead = false; }

  /// The model's holder, which a loaded actor always has.
  ActorEntity* entity() const { return _entity; }
  /// The model hangs under the root, though out of view until its appearances are there too.
  bool isEntityLoaded() const { return _isEntityLoaded; }
  bool isShown() const { return _isShown; }

  /// From normalised time `t`. Before the model is shown the animation waits, with true; during a pause, with false.
  bool PlayAnim(std::string_view aniName, float speed = 1, float t = 0);
  void PauseAnim();
  void ResumeAnim();
  void SetAnimSpeed(float speed);
  float GetAnimSpeed() const;
  bool IsPlayingAnim(std::string_view aniName);
  bool IsWaitingPlayAnim(std::string_view aniName) const { return aniName == _waitingAniName; }
  float GetCurrentNormalizedTime(int layer) const;

  /// These three reach the appearances, not the model itself.
  void SetDissolveValue(float value);
  void SetShadowColor(Color color);
  void RefreshShadow();

  /// False before the model has arrived. Effects on nodes move to the new nodes of the same names, or to the root.
  bool SwitchModel(int modelId, std::string_view aniName);
  bool SwitchAppearance(int id);
  void RemoveAppearance(int id);

  /// Starts an effect and gives its unique id, or -1.
  int PlayFx(int fxId);
  /// Prepares an effect for the caller to shape and `Start`, or gives null. It hangs on that node of the model, or for
  /// an empty name on the root.
  IActorFx* PlayFx(int fxId, std::string_view hangNode);
  /// The ids are the same for all actors. An unknown one is ignored.
  static void StopFx(int uniqueId) { ActorFx::StopById(uniqueId); }
  /// Shrinks the effect over `scaleTime` milliseconds first, if it is showing.
  static void StopFx(int uniqueId, int scaleTime);
  static bool IsFxPlaying(int uniqueId) { return ActorFx::Find(uniqueId) != nullptr; }

  /// Shapes that follow the root.
  Pooled<CircleRange> CreateCircleRange(float radius) const;
  Pooled<SquareRange> CreateSquareRange(float width, float height, SquareAlignType alignType) const;
  /// Null, after an error line, for a row that is neither a circle nor a square.
  Pooled<IRange> CreateRange(const RangeCfg& cfg, SquareAlignType alignType) const;

 protected:
  void Recycle() override { ObjPool::Reuse(this); }
  void OnPreUnLoad() override;

 private:
  Routine _LoadActorEntity(std::vector<int> appearanceIds, Vector3 dir);
  void _PlaceEntity();
  void _PlayAnimWhenLoaded();
  void _PlayWaitingAnim();
  void _ClearAnimState();

  ActorFx* _PreparePlayFx(int fxId);
  ActorFx& _AllocAFx();
  void _RehangFxs();

  int _rid = 0;
  int _modelId = 0;
  ActorAssetType _assetType = ActorAssetType::Fbx;
  float _radius = 1;
  float _height = 1;
  std::string _sortingLayer;
  int _sortingOrder = 0;
  bool _isDead = false;

  ActorEntity* _entity = nullptr;
  bool _isEntityLoaded = false;
  bool _isShown = false;
  RoutineHandle _routine;
  Delegate<void(BattleActor&)> _onEntityLoaded;

  bool _isAnimPaused = false;
  std::string _waitingAniName;
  /// During a pause, the speed to go back to.
  float _waitingAniSpeed = 1;

  std::vector<ActorFx*> _actorFxs;
};

struct ActorExt {
  static bool CheckValid(const Actor* actor) { return actor && actor->isLoaded(); }
  static bool CheckDead(const BattleActor* actor) { return !CheckValid(actor) || actor->isDead(); }
  /// Directions as a side view has them.
  static Vector3 Get2DForward(const Actor& actor) { return actor.right(); }
  static Vector3 Get2DLeft(const Actor& actor) { return actor.forward(); }
  static Vector3 Get2DRight(const Actor& actor) { return -actor.forward(); }
};

}  // namespace vostrel
