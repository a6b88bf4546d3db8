#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/render/frame.h"
#include "engine/render/gl_assets.h"
#include "engine/render/render_texture.h"

namespace vostrel {

struct Uniform;

/// Carries out frames on the current OpenGL ES context. The screen is a texture too, so that the picture is the same
/// with and without a window.
class GlDevice {
 public:
  GlDevice();

  void Draw(const Frame& frame, int screenWidth, int screenHeight);

  /// The last frame's screen, or a texture that it drew into.
  Bitmap ReadPixels(const Texture* texture);
  void CopyScreenToWindow();

 private:
  void BeginPass(const RenderPass& pass);
  void BindShadowMap();
  void Execute(const Frame& frame, const RenderPass& pass, const DrawCall& call);
  const GlProgram* ProgramFor(const DrawCall& call);
  void SetUniform(const Uniform& uniform, const Frame& frame, const RenderPass& pass, const DrawCall& call);
  void UploadBones(const Frame& frame, const DrawCall& call);

  RenderTexture _screen{1, 1};
  GlObject _flatArray{glGenVertexArrays, glDeleteVertexArrays};
  GlObject _flatVertices{glGenBuffers, glDeleteBuffers};
  GlObject _bones{glGenTextures, glDeleteTextures};
  std::optional<GlObject> _shadowMap;
  std::optional<GlObject> _shadowFramebuffer;
  std::vector<std::string> _keywords;
};

}  // namespace vostrel
