#pragma once

// A point and a direction that remember whether they have changed since they were last taken.

#include "core/pools/obj_pool.h"
#include "engine/math/vector.h"

namespace vostrel {

/// Every write counts as a change.
class SObj_Point {
 public:
  bool isChanged() const { return _isChanged; }
  Vector3 point() const { return _point; }
  void SetPoint(Vector3 point) {
    _point = point;
    _isChanged = true;
  }
  void SetX(float x) { SetPoint({x, _point.y, _point.z}); }
  void SetY(float y) { SetPoint({_point.x, y, _point.z}); }
  void SetZ(float z) { SetPoint({_point.x, _point.y, z}); }

  Vector3 GetChangedPoint() {
    _isChanged = false;
    return _point;
  }

 private:
  Vector3 _point;
  bool _isChanged = false;
};

/// Only a different value counts as a change.
class SObj_Dir {
 public:
  bool isChanged() const { return _isChanged; }
  Vector3 dir() const { return _dir; }
  void SetDir(Vector3 dir) {
    _isChanged |= dir != _dir;
    _dir = dir;
  }
  void SetY(float y) {
    _isChanged |= y != _dir.y;
    _dir.y = y;
  }

  Vector3 GetChangedDir() {
    _isChanged = false;
    return _dir;
  }

 private:
  Vector3 _dir;
  bool _isChanged = false;
};

struct SObj final : IReusableObj {
  void OnReuse() override { *this = {}; }

  SObj_Point posInfo;
  SObj_Dir dirInfo;
};

}  // namespace vostrel
