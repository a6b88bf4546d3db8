/*
 * Tells whether two ranges touch. IsOverlaps picks by its own type the method to call on the other
 * range, so both types decide which test runs. The mixed pairs share one helper for both
 * directions and give the same answer whichever range asks. A sector against a square or another
 * sector logs an error and counts as no overlap. Height has its own test, IsInMyHeightRange, which
 * IsOverlaps does not call.
 */
#include "world/battle/range.h"

#include <cmath>

#include "core/log/log.h"
#include "engine/scene/transform.h"

namespace vostrel {
namespace {

bool Overlap(const SectorRange& sector, const CircleRange& circle) {
  const Vector3 apex = sector.GetRealPosition(), centre = circle.GetRealPosition();
  // The circle's radius lengthens the reach only; the angle below is tested for its centre alone.
  if (!MathUtility::IsWithinOnGround(apex, centre, sector.radius + circle.radius)) return false;
  const Vector3 forward = sector.transform()->forward();
  const Vector3 axis = Vector3{forward.x, 0, forward.z}.normalized();
  const Vector3 towards = Vector3{centre.x - apex.x, 0, centre.z - apex.z}.normalized();
  // The angle is the full opening: 90 takes centres up to 45 degrees off the axis.
  return MathUtility::Angle(axis.x, axis.z, towards.x, towards.z) <= sector.angle / 2;
}

// An approximation: the circle's bounding square must touch the rectangle, and the circle the rectangle's bounding
// circle.
bool Overlap(const SquareRange& square, const CircleRange& circle) {
  const RangeRect rect = square.GetRect();
  const Vector3 centre = circle.GetRealPosition();
  // Half the diagonal is the radius of the rectangle's bounding circle: 3 by 4 gives 2.5, so a
  // circle of radius 1 must have its centre within 3.5.
  const float diagonal = std::sqrt(square.width * square.width + square.height * square.height);
  if (!MathUtility::IsWithinOnGround(rect.pos(), centre, circle.radius + diagonal / 2)) return false;
  const Transform& axes = *circle.transform();
  // The bounding square has sides of twice the radius and is turned as the circle's own transform
  // is.
  return rect.Overlaps({centre, axes.forward(), axes.right(), 2 * circle.radius, 2 * circle.radius});
}

bool RefuseSquareAndSector() {
  Log::Err("Square && Sector range is not support!");
  return false;
}

}  // namespace

void IRange::SetTransform(Transform* transform) { _trans = transform; }

void IRange::SetOffset(Vector3 offset) {
  _offset = offset;
  _hasOffset = offset.sqrMagnitude() > 0;
}

Vector3 IRange::GetRealPosition() const {
  const Transform* trans = transform();
  // Without a transform the offset itself serves as the position.
  if (!trans) return _offset;
  if (!_hasOffset) return trans->position();
  return MathUtility::OffsetOnGround(trans->position(), trans->right(), trans->forward(), _offset);
}

bool IRange::IsOverlaps(const IRange& other) const {
  // The tests read the axes of both transforms, so a range without one overlaps nothing.
  if (!_trans || !other._trans) return false;
  switch (rangeType()) {
    case RangeType::Circle:
      // The roles swap here: the other range is asked about this one, whose type the switch has
      // just settled, which is what makes the cast valid.
      return other.IsOverlapCircle(static_cast<const CircleRange&>(*this));
    case RangeType::Square:
      return other.IsOverlapSquare(static_cast<const SquareRange&>(*this));
    case RangeType::Sector:
      return other.IsOverlapSector(static_cast<const SectorRange&>(*this));
    case RangeType::None:
      break;
  }
  return false;
}

bool IRange::IsInMyHeightRange(float y0, float y1, const IRange& other) const {
  // Each range spans from its height less _dvHeight to its height plus _uvHeight. Spans that
  // merely meet do not count: one from 0 to 2 and one that starts at 2 fail, as 2 > 2 is false.
  return _uvHeight + y0 > y1 - other._dvHeight && y0 - _dvHeight < other._uvHeight + y1;
}

// Here y is the height of the other range; this one uses its real position, offset included.
bool IRange::IsInMyHeightRange(float y, const IRange& other) const {
  return IsInMyHeightRange(GetRealPosition().y, y, other);
}

bool CircleRange::IsOverlapCircle(const CircleRange& circle) const {
  return MathUtility::IsWithinOnGround(GetRealPosition(), circle.GetRealPosition(), radius + circle.radius);
}

bool CircleRange::IsOverlapSector(const SectorRange& sector) const { return Overlap(sector, *this); }

bool CircleRange::IsOverlapSquare(const SquareRange& square) const { return Overlap(square, *this); }

bool SectorRange::IsOverlapCircle(const CircleRange& circle) const { return Overlap(*this, circle); }

bool SectorRange::IsOverlapSector(const SectorRange&) const {
  Log::Err("Sector && Sector range is not support!");
  return false;
}

bool SectorRange::IsOverlapSquare(const SquareRange&) const { return RefuseSquareAndSector(); }

float SquareRange::_ForwardValue() const {
  if (alignType == SquareAlignType::Center) return 0;
  // The shift runs along the forward axis: with a height of 4, Top moves the centre 2 back and the
  // remaining alignment 2 ahead.
  return alignType == SquareAlignType::Top ? -height / 2 : height / 2;
}

RangeRect SquareRange::GetRect() const {
  const Vector3 forward = transform()->forward();
  // The alignment shift comes on top of the offset, which GetRealPosition has already added. A
  // transform must be set, as the axes are read from it unchecked.
  return {GetRealPosition() + forward * _ForwardValue(), forward, transform()->right(), width, height};
}

bool SquareRange::IsOverlapCircle(const CircleRange& circle) const { return Overlap(*this, circle); }

bool SquareRange::IsOverlapSector(const SectorRange&) const { return RefuseSquareAndSector(); }

bool SquareRange::IsOverlapSquare(const SquareRange& square) const { return GetRect().Overlaps(square.GetRect()); }

}  // namespace vostrel
