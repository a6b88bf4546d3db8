#pragma once

#include "core/pools/pooled.h"
#include "world/battle/range.h"
#include "world/entity/entity_component.h"

namespace vostrel {

/// An entity's body, which hits are tested against, and its circle of sight.
class EntityRangeMgr final : public EntityComponent {
 public:
  void Initialize(int hashCode, Entity* entity) override;
  void OnReuse() override;

  const SquareRange& range() const { return *_range; }
  const CircleRange& viewRange() const { return *_viewRange; }

 private:
  Pooled<SquareRange> _range;
  Pooled<CircleRange> _viewRange;
};

}  // namespace vostrel
