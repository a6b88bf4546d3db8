#pragma once

#include <vector>

#include "engine/render/draw_order.h"
#include "engine/render/frame.h"

namespace vostrel {

class Light;

/// Turns the scene into a `Frame`, without the graphics driver.
class FrameBuilder final : private Painter {
 public:
  /// Good until the next call.
  const Frame& Build();

 private:
  const Camera& camera() const override { return *_camera; }
  void DrawTriangles(const DrawState& state, std::span<const Vertex2D> vertices, const Matrix4& localToWorld) override;
  void DrawMesh(const MeshDraw& draw) override;
  bool MaySee(const Bounds& bounds) const override;

  bool CanDrawWith(const DrawState& state) const;
  void AddCamera(const Camera& camera);
  void AddShadowPass();
  void AddCalls(std::vector<DrawCall>& waiting);

  Frame _frame;
  DrawOrder _order;
  std::vector<const Camera*> _cameras;

  const Camera* _camera = nullptr;
  const Light* _light = nullptr;
  bool _hasShadows = false;
  RenderPass _pass;
  std::vector<DrawCall> _shadowCasters;
  std::vector<DrawCall> _groundShadows;
};

}  // namespace vostrel
