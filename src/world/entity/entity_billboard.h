#pragma once

#include <string_view>

#include "engine/math/vector.h"
#include "world/entity/entity_component.h"

namespace vostrel {

/// Has a billboard follow the entity, and answers what the billboard asks of it.
class EntityBillboard final : public EntityComponent {
 public:
  /// -1 without a billboard.
  int billboardId() const { return _billboardId; }
  std::string_view name() const;
  bool isDead() const;
  bool isLockedMove() const { return _entity->IsLockMove(); }
  Vector3 position() const;
  Vector3 hpOffset() const { return Vector3::kZero; }

  /// Raises `CS_OnBillboardAdded`, which gives the scripts the billboard's id.
  void AddBillboard();
  void RemoveBillboard();
  void ShowBillboard() const;
  void HideBillboard() const;

  void Initialize(int hashCode, Entity* e) override;
  void OnRecycle() override;

  /// `BillboardMgr` keeps these.
  bool isAdding = false;
  bool isAdded = false;

 private:
  int _billboardId = -1;
};

}  // namespace vostrel
