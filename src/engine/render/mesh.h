#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/gpu_state.h"
#include "engine/math/color.h"
#include "engine/math/matrix.h"
#include "engine/math/shapes.h"
#include "engine/scene/asset.h"

namespace vostrel {

struct MeshVertex {
  Vector3 position;
  Vector3 normal;
  Vector2 uv;
  Color32 color{255, 255, 255, 255};
  /// Up to four bones, and their shares of the vertex, which add up to 1.
  std::array<std::uint16_t, 4> joints{};
  std::array<float, 4> weights{1, 0, 0, 0};
};

/// A run of a mesh's indices that is drawn with one material.
struct MeshPart {
  std::size_t first = 0;
  std::size_t count = 0;
};

/// Triangles that stay on the graphics card, so a mesh must not change once it has been drawn. A triangle's corners
/// run anticlockwise as seen from its front.
class Mesh : public Asset {
 public:
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<MeshPart> parts;
  Bounds bounds;
  /// For each bone, from the mesh's space to the bone's in the pose that the mesh was modelled in.
  std::vector<Matrix4> bindPoses;

  mutable std::unique_ptr<GpuState> gpuState;
};

}  // namespace vostrel
