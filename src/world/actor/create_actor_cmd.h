#pragma once

#include <string>
#include <vector>

#include "core/entity/cmd.h"
#include "engine/math/vector.h"

namespace vostrel {

class BattleActor;
class Transform;

enum class ActorAssetType { Fbx, Sprite, Spine };

/// What any actor is made from.
struct CreateActorCmd : Cmd<CreateActorCmd> {
  void Recycle() override { ObjPool::Reuse(this); }
  void OnReuse() override;

  std::string actorName;
  std::string layerName;
  /// Both in the world.
  Vector3 positon;
  Vector3 eulerAngles;
  Weak<Transform> parent;
};

/// Asks the battle manager for an actor: `cmd->Call<BattleActor*>()`.
struct OnCreateActorCmd final : CreateActorCmd {
  void OnReuse() override;

  int rid = 0;
  int modelId = 0;
  int actionId = 0;
  /// Played when the model is shown.
  std::string aniName;
  std::string sortingLayer;
  int sortingOrder = 0;
  std::vector<int> appearanceIds;
  /// The radius, then the height.
  std::vector<float> size;
  ActorAssetType assetType = ActorAssetType::Fbx;
  /// Called once when the model is shown, which is never in the frame of the command.
  Delegate<void(BattleActor&)> onActorEntityLoaded;

 protected:
  int GetCmdId() const override { return TypeHashCode<OnCreateActorCmd>::GetTypeHashCode(); }
};

}  // namespace vostrel
