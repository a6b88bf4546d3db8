#pragma once

#include <vector>

#include "core/pools/pooled.h"
#include "world/battle/entity_buff.h"
#include "world/entity/entity_component.h"

namespace vostrel {

/// The buffs that an entity carries, at most one of each id. They outlast its death, though they hit it no more.
class EntityBuffMgr final : public EntityComponent {
 public:
  /// Adding one that is carried renews it and adds a stack. A harmful one is ignored while an immunity is carried.
  void AddBuff(const Entity& src, int buffId);
  /// An id that is not carried is ignored.
  void RemoveBuff(int buffId);
  /// Null when it is not carried.
  EntityBuff* FindBuff(int buffId) const;

  void Initialize(int hashCode, Entity* entity) override;
  void Update(float deltaTime) override;
  void OnReuse() override;

 private:
  friend class EntityBuff;

  void ApplyBuffEffect(const EntityBuff& buff);
  /// The buff has left the list. What another one asks for as well stays.
  void RevertBuffEffect(const EntityBuff& buff);
  bool _IsInForce(BuffEffectType effect) const;

  std::vector<Pooled<EntityBuff>> _buffs;
};

}  // namespace vostrel
