#pragma once

#include <memory>

#include "engine/assets/texture.h"

namespace vostrel {

/// A texture that a camera draws into, with a depth and a stencil buffer. It is clear until one has.
class RenderTexture : public Texture {
 public:
  /// Each side is clamped to between 1 and `kMaxTextureSize`.
  RenderTexture(int width, int height);

  /// One for a short while. It takes over the memory of a released one of the same size, if there is one.
  static std::shared_ptr<RenderTexture> GetTemporary(int width, int height);
  /// Takes the caller's reference. The texture is not handed out again while somebody else still holds it.
  static void ReleaseTemporary(std::shared_ptr<RenderTexture> texture);
};

}  // namespace vostrel
