/*
 * Builds one creation request at a time and sends it. `Begin` takes a command from the pool, the
 * setters write into its `CObj`, and `Load` lets go of the command and calls it, so every `Load`
 * needs a `Begin` of its own. A request that is never sent goes back to the pool at the next
 * `Begin` or with the loader.
 */
#include "world/entity/entity_loader.h"

#include <stdexcept>

#include "engine/math/quaternion.h"
#include "world/actor/actor_appearance.h"
#include "world/entity/entity.h"
#include "world/entity/entity_cmds.h"

namespace vostrel {

EntityLoader::~EntityLoader() { ObjPool::Reuse(_loadCmd); }

EntityLoader& EntityLoader::BeginLoad() {
  auto& loader = Immortal<EntityLoader>();
  loader.Begin();
  return loader;
}

void EntityLoader::Begin() {
  ObjPool::Reuse(_loadCmd);
  _loadCmd = CmdUtility::GetCmd<CreateEntityCmd>();
}

CreateEntityCmd& EntityLoader::_PendingCmd() const {
  if (!_loadCmd) throw std::logic_error("The entity loader has no request: call Begin or BeginLoad first.");
  return *_loadCmd;
}

CObj& EntityLoader::_Request() const { return _PendingCmd().cobj(); }

void EntityLoader::SetBaseAttrs(EntityType eType, int cfgId, int level, int campType) {
  CObj& obj = _Request();
  obj.eType = eType;
  obj.cfgId = cfgId;
  obj.level = level;
  obj.campType = campType;
}

void EntityLoader::SetFightingVal(int val) { _Request().fightingVal = val; }
void EntityLoader::SetModelId(int modelId) { _Request().modelId = modelId; }
void EntityLoader::SetActionId(int id) { _Request().actionId = id; }
void EntityLoader::SetPos(Vector3 pos) { _Request().pos = pos; }
void EntityLoader::SetRotation(Vector3 dir) { _Request().dir = dir; }
void EntityLoader::SetUnallowedRotate() { _Request().isAllowRotate = false; }
void EntityLoader::SetAsSpriteAsset() { _Request().assetType = ActorAssetType::Sprite; }
void EntityLoader::SetBindCam(bool val) { _Request().isBindCam = val; }

void EntityLoader::SetAppearanceId(int id) {
  CObj& obj = _Request();
  // An id without a row is dropped silently, and the rest of the request stands.
  if (FindAppearanceCfg(id)) obj.AddAppearanceId(id);
}

// Replaces any position and rotation set before. With `rowSpace` 2, indexes 1, 2 and 3 stand 1 to
// the left, 2 to the right and 3 to the left; with `colSpace` 4, column 3 stands 8 behind column
// 1. The whole offset turns with `angle`.
void EntityLoader::SetAndCalcPos(int col, int index, float rowSpace, float colSpace, Vector3 org, float angle) {
  const Vector3 angles{0, angle, 0};
  const Quaternion facing = Quaternion::Euler(angles);
  const Vector3 side = facing * (index % 2 != 0 ? -Vector3::kRight : Vector3::kRight);
  // The cast keeps the half: index 3 with a spacing of 1 gives 1.5, not 1.
  const float aside = rowSpace * static_cast<float>(index) / 2;
  const float behind = colSpace * (static_cast<float>(col) - 1);
  SetPos(org + side * aside - facing * Vector3::kForward * behind);
  SetRotation(angles);
}

void EntityLoader::SetSortingInfo(std::string_view sortingLayer, int sortingOrder) {
  CObj& obj = _Request();
  obj.sortingLayer = sortingLayer;
  obj.sortingOrder = sortingOrder;
}

int EntityLoader::Load() {
  CreateEntityCmd& cmd = _PendingCmd();
  // A subscriber to the creation's events may begin another request on this loader.
  _loadCmd = nullptr;
  const Entity* entity = cmd.Call<Entity*>();
  // Null also stands for an entity that was removed while it was being created, so the script gets
  // 0 for that too.
  return entity ? entity->rid() : 0;
}

}  // namespace vostrel
