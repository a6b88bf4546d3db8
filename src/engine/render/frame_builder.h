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
  /// Kept triangles, and where in the frame's vertices their copy begins.
  struct KeptCopy {
    const Vertex2D* source;
    std::uint64_t revision;
    std::size_t first;

    friend bool operator==(const KeptCopy&, const KeptCopy&) = default;
  };

  const Camera& camera() const override { return *_camera; }
  void DrawTriangles(const DrawState& state, std::span<const Vertex2D> vertices, const Matrix4& localToWorld) override;
  void DrawKeptTriangles(const DrawState& state, std::span<const Vertex2D> vertices, std::uint64_t revision) override;
  void DrawMesh(const MeshDraw& draw) override;
  bool MaySee(const Bounds& bounds) const override;

  bool CanDrawWith(const DrawState& state) const;
  /// Returns the room for them in the frame's vertices, which is empty when they cannot be drawn.
  std::span<Vertex2D> AddTriangles(const DrawState& state, std::size_t vertexCount, const Matrix4& localToWorld);
  void AddCamera(const Camera& camera);
  void AddShadowPass();
  void AddCalls(std::vector<DrawCall>& waiting);

  Frame _frame;
  // The frame's vertices beyond this count are still those of the frame before.
  std::size_t _vertexCount = 0;
  std::vector<KeptCopy> _copies;
  std::vector<KeptCopy> _lastCopies;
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
