#pragma once

#include "engine/math/vector.h"

namespace vostrel {

/// A turned rectangle on the ground plane. A tilted axis shortens it, as it shortens a shadow.
class RangeRect {
 public:
  RangeRect() = default;
  RangeRect(Vector3 centerPos, Vector3 forward, Vector3 right, float width, float height);

  Vector3 pos() const { return _pos; }
  float halfWidth() const { return _halfWidth; }
  float halfHeight() const { return _halfHeight; }
  Vector3 xvt() const { return _xvt; }
  Vector3 zvt() const { return _zvt; }

  /// Rectangles that only touch do not overlap.
  bool Overlaps(const RangeRect& rect) const;
  /// Half the length of the rectangle's shadow on `vt`, times the length of `vt`.
  float GetProjectionLength(Vector3 vt) const;

 private:
  Vector3 _pos;
  float _halfWidth = 0;
  float _halfHeight = 0;
  Vector3 _xvt;
  Vector3 _zvt;
};

}  // namespace vostrel
