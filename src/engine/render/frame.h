#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/painter.h"

namespace vostrel {

/// What a model is drawn for; each but the first sets a shader keyword.
enum class MeshPass : std::uint8_t { Plain, ReceiveShadows, ShadowCaster, GroundShadow };

struct DrawCall {
  DrawState state;
  Matrix4 localToWorld;
  /// With a mesh, `first` and `count` are a run of its indices; without, a run of the frame's vertices.
  const Mesh* mesh = nullptr;
  std::size_t first = 0;
  std::size_t count = 0;
  /// A run of the frame's bones; empty for a rigid mesh.
  std::size_t firstBone = 0;
  std::size_t boneCount = 0;
  MeshPass meshPass = MeshPass::Plain;
  bool inLight = false;
};

struct Lighting {
  Vector3 towardLight{-0.35f, 0.8f, -0.49f};
  Vector3 color;
  Vector3 ambient{1, 1, 1};
  Matrix4 worldToShadow;
  /// The width of a shadow map texel in the world.
  float shadowTexel = 0;
};

inline constexpr int kShadowMapSize = 2048;

/// One camera's picture, or the shadow map that the next pass reads.
struct RenderPass {
  bool makesShadowMap = false;
  /// Null for the screen.
  const RenderTexture* target = nullptr;
  ClearMode clearMode = ClearMode::Color;
  Color backgroundColor;
  Matrix4 worldToClip;
  Lighting lighting;
  std::size_t firstCall = 0;
  std::size_t callCount = 0;
};

/// All that the graphics driver must be told to make one picture. It points into the scene's assets, so it is good only
/// until the scene next changes.
struct Frame {
  std::vector<RenderPass> passes;
  std::vector<DrawCall> calls;
  std::vector<Vertex2D> vertices;
  std::vector<Matrix4> bones;
  float time = 0;
};

}  // namespace vostrel
