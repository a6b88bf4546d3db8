#pragma once

// The commands that `EntityMgr` answers.

#include <string>
#include <vector>

#include "core/entity/cmd.h"
#include "engine/math/vector.h"
#include "world/actor/create_actor_cmd.h"
#include "world/entity/entity_defs.h"

namespace vostrel {

class Entity;
class EntityDbase;

/// What a new entity is to be.
struct CObj final : IReusableObj, Tracked {
  /// Adds the id unless it is there.
  void AddAppearanceId(int id);
  void OnReuse() override;

  int rid = 0;    ///< 0 or less asks for a new one.
  int cfgId = 0;  ///< A Hero, Buildings or Object id, by kind.
  int level = 1;
  int fightingVal = 0;
  int campType = CampType::Neutrality;
  int modelId = 0;   ///< For buildings and scene objects.
  int actionId = 0;  ///< 0 or less lets the hero and its appearances decide.
  bool isBindCam = false;
  bool isAllowRotate = true;
  std::string name;  ///< Empty takes the table's.
  std::string aniName;
  EntityType eType = EntityType::None;
  AttackMode attackMode = AttackMode::DiffCamp;
  ActorAssetType assetType = ActorAssetType::Fbx;
  std::string sortingLayer{ComDefs::ENTITY_LAYER};
  int sortingOrder = ComDefs::ENTITY_ORDER;
  Vector3 dir;  ///< Euler angles.
  Vector3 pos;
  /// Filled by the manager, and the request's to give back until an entity takes it.
  EntityDbase* dbase = nullptr;
  Weak<Transform> parent;
  std::vector<int> appearanceIds;
  Delegate<void(BattleActor&)> onActorEntityLoaded;
};

/// `Call<Entity*>()` answers the new entity, or null after an error line.
class CreateEntityCmd : public Cmd<CreateEntityCmd>, public Tracked {
 public:
  CObj& cobj() const { return *_obj; }

  using Cmd::Call;
  void Call() override { Call<Entity*>(); }

  void Init() override { _obj = ObjPool::Get<CObj>(); }
  void Recycle() override { ObjPool::Reuse(this); }
  void OnReuse() override;

  /// Called in a later frame, when the model shows.
  Delegate<void(BattleActor&)> onActorEntityLoaded;

 protected:
  void OnPreCall() override;

 private:
  CObj* _obj = nullptr;
};

/// Refused while there is an avatar.
class CreateAvatarCmd final : public CreateEntityCmd {
 private:
  void OnPreCall() override;
  int GetCmdId() const override { return TypeHashCode<CreateAvatarCmd>::GetTypeHashCode(); }
};

/// Of the request, the sender need only fill the position.
class CreateTrapCmd final : public CreateEntityCmd {
 public:
  void OnReuse() override;

  int srcRid = 0;  ///< The trap joins this entity's camp.
  int trapId = 0;

 private:
  int GetCmdId() const override { return TypeHashCode<CreateTrapCmd>::GetTypeHashCode(); }
};

/// Moves an entity by force.
class PlaySkillMoveCmd final : public SingletonCmd<PlaySkillMoveCmd> {
 public:
  int rid = 0;
  int moveType = 0;
  float moveTime = 0;  ///< Seconds.
  float moveDis = 0;
  std::string astName;  ///< The action set that asks. The dead move only for that of their death.
  Vector3 moveDir;

 private:
  void OnAfterCall() override { astName.clear(); }
};

}  // namespace vostrel
