/*
 * Gives a scene object one hit shape at a time, taken from the object pool. The SetAs methods
 * first make the shape's kind right through SetRangeType and then write its sizes, so repeated
 * calls resize the same shape. Set the offset after the shape: while there is none, it is dropped.
 */
#include "world/battle/range_controller.h"

namespace vostrel {
namespace {

const ComponentRegistration<RangeController> kRegistration{"RangeController"};

IRange* TakeRange(RangeType type) {
  switch (type) {
    case RangeType::Circle:
      return ObjPool::Get<CircleRange>();
    case RangeType::Square:
      return ObjPool::Get<SquareRange>();
    case RangeType::Sector:
      return ObjPool::Get<SectorRange>();
    case RangeType::None:
      break;
  }
  return nullptr;
}

}  // namespace

void RangeController::SetRangeType(RangeType type) {
  // A kept shape keeps its offset too. Another kind means another pooled object, which gets the
  // transform but not the old offset, and None leaves no shape at all.
  if (type == rangeType()) return;
  _range.reset(TakeRange(type));
  if (_range) _range->SetTransform(transform());
}

CircleRange& RangeController::SetAsCircleCollider(float radius) {
  SetRangeType(RangeType::Circle);
  auto& circle = static_cast<CircleRange&>(*_range);
  circle.radius = radius;
  return circle;
}

SquareRange& RangeController::SetAsSquareCollider(float width, float height, SquareAlignType alignType) {
  SetRangeType(RangeType::Square);
  auto& square = static_cast<SquareRange&>(*_range);
  square.width = width;
  square.height = height;
  square.alignType = alignType;
  return square;
}

SectorRange& RangeController::SetAsSectorCollider(float angle, float radius) {
  SetRangeType(RangeType::Sector);
  auto& sector = static_cast<SectorRange&>(*_range);
  sector.angle = angle;
  sector.radius = radius;
  return sector;
}

void RangeController::SetPosOffset(Vector3 offset) {
  if (_range) _range->SetOffset(offset);
}

}  // namespace vostrel
