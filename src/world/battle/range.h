#pragma once

// The shapes of hit tests. Each follows a transform, and is tested on the ground plane XZ alone.

#include "core/math/math_utility.h"
#include "core/pools/obj_pool.h"
#include "engine/base/weak.h"
#include "engine/math/vector.h"
#include "world/battle/range_rect.h"

namespace vostrel {

class CircleRange;
class SectorRange;
class SquareRange;
class Transform;

enum class RangeType { Circle, Square, Sector, None };

/// Which of a square's edges lies on its point: the front one, neither, or the rear one.
enum class SquareAlignType { Top, Center, Bottom };

/// The base of the shapes. Take one with `ObjPool::Get`. A shape whose transform is gone overlaps nothing.
class IRange : public IReusableObj {
 public:
  virtual RangeType rangeType() const = 0;

  Transform* transform() const { return _trans.get(); }
  void SetTransform(Transform* transform);
  /// To the right, up and forward of the transform.
  Vector3 offset() const { return _offset; }
  void SetOffset(Vector3 offset);
  float upwardHeight() const { return _uvHeight; }
  void SetUpwardHeight(float height) { _uvHeight = height; }
  float downwardHeight() const { return _dvHeight; }
  void SetDownwardHeight(float height) { _dvHeight = height; }

  /// The shape's point: the transform's position, moved by the offset.
  Vector3 GetRealPosition() const;
  float GetDitance(Vector3 position) const { return MathUtility::Distance(GetRealPosition(), position); }
  float GetSqrDitance(Vector3 position) const { return MathUtility::SqrDistance(GetRealPosition(), position); }
  /// How far the shape reaches ahead of its point.
  virtual float GetForwardRange() const = 0;

  /// A sector can be tested against circles only; any other pair with one logs an error and is false.
  bool IsOverlaps(const IRange& other) const;
  bool IsInMyHeightRange(float y0, float y1, const IRange& other) const;
  bool IsInMyHeightRange(float y, const IRange& other) const;

  void Recycle() { ObjPool::Reuse(this); }

 private:
  virtual bool IsOverlapCircle(const CircleRange& circle) const = 0;
  virtual bool IsOverlapSector(const SectorRange& sector) const = 0;
  virtual bool IsOverlapSquare(const SquareRange& square) const = 0;

  Weak<Transform> _trans;
  Vector3 _offset;
  bool _hasOffset = false;
  float _uvHeight = 0;
  float _dvHeight = 0;
};

class CircleRange final : public IRange {
 public:
  RangeType rangeType() const override { return RangeType::Circle; }
  float GetForwardRange() const override { return radius; }
  void OnReuse() override { *this = {}; }

  float radius = 1;

 private:
  bool IsOverlapCircle(const CircleRange& circle) const override;
  bool IsOverlapSector(const SectorRange& sector) const override;
  bool IsOverlapSquare(const SquareRange& square) const override;
};

/// A wedge about the forward axis. It touches a circle only when the circle's centre lies within its angle.
class SectorRange final : public IRange {
 public:
  RangeType rangeType() const override { return RangeType::Sector; }
  float GetForwardRange() const override { return radius; }
  void OnReuse() override { *this = {}; }

  float angle = 30;  ///< Degrees from edge to edge.
  float radius = 1;

 private:
  bool IsOverlapCircle(const CircleRange& circle) const override;
  bool IsOverlapSector(const SectorRange& sector) const override;
  bool IsOverlapSquare(const SquareRange& square) const override;
};

/// A rectangle with its `width` along the right axis and its `height` along the forward axis.
class SquareRange final : public IRange {
 public:
  RangeType rangeType() const override { return RangeType::Square; }
  float GetForwardRange() const override { return _ForwardValue() + height / 2; }
  void OnReuse() override { *this = {}; }

  /// Where the rectangle lies now. The transform must be there.
  RangeRect GetRect() const;

  float width = 1;
  float height = 1;
  SquareAlignType alignType = SquareAlignType::Center;

 private:
  bool IsOverlapCircle(const CircleRange& circle) const override;
  bool IsOverlapSector(const SectorRange& sector) const override;
  bool IsOverlapSquare(const SquareRange& square) const override;

  /// How far the centre lies ahead of the point.
  float _ForwardValue() const;
};

}  // namespace vostrel
