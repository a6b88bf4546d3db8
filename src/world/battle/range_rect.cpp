/*
 * Tests turned rectangles on the XZ plane by separating axes: they overlap unless their shadows on
 * one of the four side directions stay apart.
 */
#include "world/battle/range_rect.h"

#include <cmath>

#include "core/math/math_utility.h"

namespace vostrel {
namespace {

float PlanarExtent(Vector3 a, Vector3 b) { return std::abs(MathUtility::Dot(a.x, a.z, b.x, b.z)); }

}  // namespace

RangeRect::RangeRect(Vector3 centerPos, Vector3 forward, Vector3 right, float width, float height)
    : _pos(centerPos),
      _halfWidth(width * 0.5f),
      _halfHeight(height * 0.5f),
      _xvt{right.x, 0, right.z},
      _zvt{forward.x, 0, forward.z} {}

bool RangeRect::Overlaps(const RangeRect& rect) const {
  const Vector3 apart = _pos - rect._pos;
  for (const Vector3 axis : {_xvt, _zvt, rect._xvt, rect._zvt}) {
    // Both sides scale with the axis's length, so it need not be 1. Half widths 1 and 1 with
    // centres 2 apart give 2 <= 2: no overlap.
    if (GetProjectionLength(axis) + rect.GetProjectionLength(axis) <= PlanarExtent(apart, axis)) return false;
  }
  return true;
}

float RangeRect::GetProjectionLength(Vector3 vt) const {
  return _halfWidth * PlanarExtent(_xvt, vt) + _halfHeight * PlanarExtent(_zvt, vt);
}

}  // namespace vostrel
