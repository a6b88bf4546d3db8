#pragma once

#include <vector>

#include "engine/math/color.h"
#include "engine/render/renderer.h"

namespace vostrel {

/// A ribbon that faces the camera, along the way that its object has lately come. Its texture runs from the head at
/// u = 0 to the tail at u = 1.
class TrailRenderer : public Renderer {
 public:
  /// Forgets the way so far, as after a jump.
  void Clear() { _points.clear(); }
  size_t pointCount() const { return _points.size(); }

  void Draw(Painter& painter) override;
  void Fields(FieldList& fields) override;

 protected:
  void OnLateUpdate() override;
  void OnDisable() override;

 private:
  struct Point {
    Vector3 position;
    float age = 0;
  };

  float _lifetime = 0.5f;
  float _minDistance = 0.1f;
  float _startWidth = 0.2f;
  float _endWidth = 0;
  Color _startColor = Color::kWhite;
  Color _endColor = Color::kWhite.WithAlpha(0);
  /// Oldest first.
  std::vector<Point> _points;
};

}  // namespace vostrel
