#pragma once

#include <string_view>

#include "engine/base/weak.h"
#include "engine/math/vector.h"
#include "world/entity/entity_defs.h"

namespace vostrel {

class CreateEntityCmd;
struct CObj;

/// The scripts' way to make an entity: `Begin`, the setters, `Load`. Without a `Begin` the others throw.
class EntityLoader final : public Tracked {
 public:
  EntityLoader() = default;
  EntityLoader(const EntityLoader&) = delete;
  EntityLoader& operator=(const EntityLoader&) = delete;
  ~EntityLoader() override;

  /// The shared loader, after its `Begin`.
  static EntityLoader& BeginLoad();
  /// Drops a request that was not sent.
  void Begin();

  void SetBaseAttrs(EntityType eType, int cfgId, int level, int campType);
  void SetFightingVal(int val);
  /// For buildings and scene objects.
  void SetModelId(int modelId);
  void SetActionId(int id);
  void SetAppearanceId(int id);
  void SetPos(Vector3 pos);
  void SetRotation(Vector3 dir);
  /// A place in a formation that stands at `org` and faces `angle`. Index 0 is the middle of a line, odd ones stand to
  /// its left and even ones to its right; the lines after column 1 stand behind it.
  void SetAndCalcPos(int col, int index, float rowSpace, float colSpace, Vector3 org, float angle);
  void SetUnallowedRotate();
  void SetAsSpriteAsset();
  void SetSortingInfo(std::string_view sortingLayer, int sortingOrder);
  void SetBindCam(bool val);

  /// Answers the new entity's rid, or 0 after an error line.
  int Load();

 private:
  CreateEntityCmd& _PendingCmd() const;
  CObj& _Request() const;

  CreateEntityCmd* _loadCmd = nullptr;
};

}  // namespace vostrel
