#pragma once

#include "core/pools/pooled.h"
#include "engine/scene/component.h"
#include "world/battle/range.h"

namespace vostrel {

/// Gives a scene object a hit shape that follows it. It starts without one.
class RangeController final : public Component {
 public:
  RangeType rangeType() const { return _range ? _range->rangeType() : RangeType::None; }
  /// The shape is kept when it is of that kind already.
  void SetRangeType(RangeType type);
  IRange* activeRange() const { return _range.get(); }

  CircleRange& SetAsCircleCollider(float radius);
  SquareRange& SetAsSquareCollider(float width, float height, SquareAlignType alignType);
  SectorRange& SetAsSectorCollider(float angle, float radius);
  void SetPosOffset(Vector3 offset);

  /// False when either side has no shape.
  bool IsOverlaps(const IRange* other) const { return _range && other && _range->IsOverlaps(*other); }
  bool IsOverlaps(const RangeController& other) const { return IsOverlaps(other.activeRange()); }

 private:
  Pooled<IRange> _range;
};

}  // namespace vostrel
