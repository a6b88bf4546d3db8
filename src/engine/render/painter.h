#pragma once

#include <cstdint>
#include <span>

#include "engine/math/color.h"
#include "engine/math/matrix.h"
#include "engine/math/shapes.h"
#include "engine/math/vector.h"

namespace vostrel {

class Camera;
class Material;
class Mesh;
class Texture;

/// A corner of a flat triangle. Texture coordinates have (0, 0) at the picture's bottom left.
struct Vertex2D {
  Vector3 position;
  Color32 color{255, 255, 255, 255};
  Vector2 uv0;
  Vector2 uv1;
  Vector2 uv2;
};

/// What triangles do with the stencil masks around them.
enum class MaskOp : std::uint8_t {
  None,  ///< Drawn wherever all open masks let them.
  Push,  ///< Drawn likewise, and the pixels that they cover become the next mask.
  Pop,   ///< The triangles of the matching push once more, unseen, to close that mask.
};

/// Everything about a draw call but its triangles. The pointers must last until the frame has been drawn.
struct DrawState {
  const Material* material = nullptr;
  const Texture* texture = nullptr;       ///< "_MainTex". Without one, the material's own or white.
  const Texture* alphaTexture = nullptr;  ///< "_AlphaTex", likewise.

  bool clipped = false;  ///< Sets the keyword CLIP_RECT, with "_ClipRect" and "_ClipSoftness".
  Rect clipRect;         ///< In the space of the vertices.
  Vector2 clipSoftness;  ///< The width of the fade inside each edge.

  MaskOp maskOp = MaskOp::None;  ///< A push or a pop sets the keyword ALPHA_CLIP.
  std::uint8_t maskDepth = 0;    ///< The masks open around these triangles, not counting one that they push or pop.
  bool writesColor = true;

  friend bool operator==(const DrawState&, const DrawState&) = default;
};

/// One part of a mesh, posed.
struct MeshDraw {
  const Mesh* mesh = nullptr;
  std::size_t part = 0;
  const Material* material = nullptr;
  Matrix4 localToWorld;
  /// For a skin, from the mesh's space to the world by way of each bone; they are copied.
  std::span<const Matrix4> bones;
  Bounds worldBounds;
  /// The object's layer, which decides whether the light reaches it.
  int layer = 0;
  bool castsShadows = true;
};

/// Takes what one camera sees, back to front. Triangles that follow one another with an equal state and matrix are
/// joined into one draw call, whoever hands them over.
class Painter {
 public:
  virtual const Camera& camera() const = 0;

  /// Three vertices a triangle; they are copied. Nothing is drawn without a material that has a shader.
  virtual void DrawTriangles(const DrawState& state, std::span<const Vertex2D> vertices,
                             const Matrix4& localToWorld) = 0;
  /// The same for triangles in the world that stay where they lie in memory, and get a `revision` never used before
  /// whenever they change. They are not copied again while they keep their place in the frame.
  virtual void DrawKeptTriangles(const DrawState& state, std::span<const Vertex2D> vertices,
                                 std::uint64_t revision) = 0;
  virtual void DrawMesh(const MeshDraw& draw) = 0;

  /// False for a box in the world that is certainly out of the picture.
  virtual bool MaySee(const Bounds& bounds) const = 0;

 protected:
  ~Painter() = default;
};

}  // namespace vostrel
