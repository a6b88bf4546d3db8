/*
 * Draws a finished frame pass by pass into textures, one of which stands for the screen, and can
 * then copy that screen to the window or read it back. All flat triangles of a frame go into one
 * vertex buffer, while meshes bring their own arrays. Each call chooses its program and sets
 * blending, depth, stencil, winding and uniforms afresh, so it does not depend on the state the
 * call before it left. Stencil contents are the exception: they build up through a pass, which
 * makes the order of calls matter, and are cleared when the next pass begins.
 */
#include "engine/render/gl_device.h"

#include <span>

#include "engine/assets/material.h"
#include "engine/render/gl_program.h"

namespace vostrel {
namespace {

// The stencil's low bits count open masks. Its top bit marks ground shadow, so that no pixel is darkened twice.
constexpr GLuint kMaskBits = 0x7F;
constexpr GLuint kGroundShadowBit = 0x80;

void Switch(GLenum feature, bool on) { (on ? glEnable : glDisable)(feature); }

// These modes come from the shader, not the call.
void ApplyModes(const ShaderSource& shader) {
  Switch(GL_BLEND, shader.blend != BlendMode::Off);
  const GLenum behind = shader.blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA;
  // Alpha is blended with its own factors so that an opaque target stays opaque: alpha 0.5 over 1
  // gives 0.5 + 1 * 0.5 = 1. With GL_SRC_ALPHA for alpha too, it would give 0.25 + 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, behind, GL_ONE, behind);
  Switch(GL_DEPTH_TEST, shader.depth != DepthMode::Off);
  glDepthMask(shader.depth == DepthMode::Write);
  Switch(GL_CULL_FACE, shader.cullsBackFaces);
}

// A pixel is drawn where its mask count equals the call's depth. With `maskDepth` 1, Push passes
// where the count is 1 and raises it to 2; the matching Pop, also at depth 1, tests for 2 and
// lowers it to 1 again.
void ApplyStencil(const DrawCall& call) {
  const DrawState& state = call.state;
  // Pop only takes back the count, so it must not paint the mask a second time.
  const bool writes = state.writesColor && state.maskOp != MaskOp::Pop;
  glColorMask(writes, writes, writes, writes);
  // The first triangle over a pixel finds the top bit unset, draws and sets it; the next one there
  // fails the test. The write mask keeps the mask count intact, and the count is not tested here.
  if (call.meshPass == MeshPass::GroundShadow) {
    glEnable(GL_STENCIL_TEST);
    glStencilMask(kGroundShadowBit);
    glStencilFunc(GL_NOTEQUAL, kGroundShadowBit, kGroundShadowBit);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    return;
  }
  Switch(GL_STENCIL_TEST, state.maskDepth > 0 || state.maskOp != MaskOp::None);
  glStencilMask(kMaskBits);
  glStencilFunc(GL_EQUAL, state.maskDepth + (state.maskOp == MaskOp::Pop ? 1 : 0), kMaskBits);
  const GLenum change = state.maskOp == MaskOp::Push ? GL_INCR : GL_DECR;
  glStencilOp(GL_KEEP, GL_KEEP, state.maskOp == MaskOp::None ? GL_KEEP : change);
}

/// A mirrored object's triangles are inside out.
bool Mirrors(const Matrix4& matrix) {
  // This is the determinant's sign. Scaling by (-1, 1, 1) gives a cross product of (0, 0, -1) and
  // a result of -1, while mirroring two axes gives 1 and keeps the winding.
  return Dot(Cross(matrix.columns[0].xyz(), matrix.columns[1].xyz()), matrix.columns[2].xyz()) < 0;
}

// `glClear` obeys the write masks, and an earlier call may have closed them, so all are opened
// first. The stencil is cleared in every mode, so each pass starts without masks or shadow marks.
void Clear(ClearMode mode, Color color) {
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glStencilMask(kMaskBits | kGroundShadowBit);
  glClearColor(color.r, color.g, color.b, color.a);
  glClear(GL_STENCIL_BUFFER_BIT | (mode != ClearMode::Nothing ? GL_DEPTH_BUFFER_BIT : 0) |
          (mode == ClearMode::Color ? GL_COLOR_BUFFER_BIT : 0));
}

/// Gives a uniform as many of the numbers as its type has room for.
void SetNumbers(const Uniform& uniform, const std::array<float, 4>& numbers) {
  switch (uniform.type) {
    case GL_FLOAT:
      return glUniform1fv(uniform.location, 1, numbers.data());
    case GL_FLOAT_VEC2:
      return glUniform2fv(uniform.location, 1, numbers.data());
    case GL_FLOAT_VEC3:
      return glUniform3fv(uniform.location, 1, numbers.data());
    case GL_FLOAT_VEC4:
      return glUniform4fv(uniform.location, 1, numbers.data());
    // A uniform of another type, such as an integer, keeps the value its program holds.
    default:
      return;
  }
}

void SetVector(const Uniform& uniform, Vector3 value) { SetNumbers(uniform, {value.x, value.y, value.z}); }

void SetMatrix(const Uniform& uniform, const Matrix4& matrix) {
  glUniformMatrix4fv(uniform.location, 1, GL_FALSE, matrix.data());
}

// Sampler units start at 1, so an upload on unit 0 does not displace these bindings.
void BindTexture(const Uniform& uniform, GLuint texture) {
  glActiveTexture(GL_TEXTURE0 + uniform.textureUnit);
  glBindTexture(GL_TEXTURE_2D, texture);
}

// `GlTextureOf` runs before `BindTexture` selects the sampler's unit, so an upload it causes has
// finished on unit 0 by then.
void SetTexture(const Uniform& uniform, const Texture* texture) {
  BindTexture(uniform, GlTextureOf(texture ? *texture : *Texture::White()));
}

// A lone float fills the first number and leaves the others 0. A property that is neither a float
// nor a vector is passed over, which ends in the fallback.
std::array<float, 4> NumbersOf(const Material& material, const Uniform& uniform) {
  for (const auto& [id, value] : material.properties()) {
    if (id != uniform.propertyId) continue;
    if (const auto* number = std::get_if<float>(&value)) return {*number};
    if (const auto* vector = std::get_if<Vector4>(&value)) return {vector->x, vector->y, vector->z, vector->w};
  }
  return uniform.fallback;
}

// The call's own texture wins over the material's, and white stands in when both are absent.
const Texture* MainTextureOf(const DrawState& state) {
  static const int kMainTexture = Shader::PropertyId("_MainTex");
  const Texture* texture = state.texture ? state.texture : state.material->GetTexture(kMainTexture).get();
  return texture ? texture : Texture::White().get();
}

}  // namespace

GlDevice::GlDevice() {
  glBindVertexArray(_flatArray.name());
  // The attribute description records this buffer, so it is bound first. `Draw` refills the same
  // buffer, which keeps the description valid.
  glBindBuffer(GL_ARRAY_BUFFER, _flatVertices.name());
  DescribeFlatVertices();
  // Equal depth passes, so a surface drawn again at the same depth still shows.
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_DITHER);
}

void GlDevice::Draw(const Frame& frame, int screenWidth, int screenHeight) {
  if (_screen.width() != screenWidth || _screen.height() != screenHeight) {
    // The new bitmap is given a size but no pixels.
    _screen.EditBitmap() = Bitmap{screenWidth, screenHeight};
  }
  BindAsFramebuffer(_screen);
  // The screen starts black and opaque even in a frame where no pass draws to it.
  Clear(ClearMode::Color, Color{0, 0, 0, 1});

  // Bound again because filling a mesh changes this binding, which is not part of a vertex array.
  glBindBuffer(GL_ARRAY_BUFFER, _flatVertices.name());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.vertices.size() * sizeof(Vertex2D)),
               frame.vertices.data(), GL_STREAM_DRAW);
  for (const RenderPass& pass : frame.passes) {
    BeginPass(pass);
    // Passes are ranges in one shared list: `firstCall` 4 with `callCount` 3 means calls 4, 5 and
    // 6.
    for (const DrawCall& call : std::span(frame.calls).subspan(pass.firstCall, pass.callCount)) {
      Execute(frame, pass, call);
    }
  }
}

// Null stands for the screen. OpenGL delivers the bottom row first. The framebuffer read from
// stays bound.
Bitmap GlDevice::ReadPixels(const Texture* texture) {
  const Texture& source = texture ? *texture : _screen;
  Bitmap bitmap = Bitmap::Blank(source.width(), source.height());
  BindAsFramebuffer(source);
  glReadPixels(0, 0, bitmap.width, bitmap.height, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.bytes.data());
  return bitmap;
}

void GlDevice::CopyScreenToWindow() {
  BindAsFramebuffer(_screen);
  // The line before bound the screen for both reading and drawing. Only the drawing side moves to
  // the window, framebuffer 0.
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glBlitFramebuffer(0, 0, _screen.width(), _screen.height(), 0, 0, _screen.width(), _screen.height(),
                    GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

// The target is bound before `Clear`, which acts on whatever is bound. A pass without a target
// draws to the screen.
void GlDevice::BeginPass(const RenderPass& pass) {
  if (pass.makesShadowMap) {
    BindShadowMap();
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
  } else {
    const RenderTexture& target = pass.target ? *pass.target : _screen;
    BindAsFramebuffer(target);
    glViewport(0, 0, target.width(), target.height());
  }
  Clear(pass.clearMode, pass.backgroundColor);
}

// The map has a fixed size, so it is built once and kept. OpenGL ES samples plain depth values
// only with nearest filtering; a linear filter would make the texture incomplete.
void GlDevice::BindShadowMap() {
  if (_shadowFramebuffer) return glBindFramebuffer(GL_FRAMEBUFFER, _shadowFramebuffer->name());
  BindForUpload(_shadowMap.emplace(glGenTextures, glDeleteTextures).name(), GL_NEAREST, GL_CLAMP_TO_EDGE,
                GL_CLAMP_TO_EDGE);
  glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT16, kShadowMapSize, kShadowMapSize);
  glBindFramebuffer(GL_FRAMEBUFFER, _shadowFramebuffer.emplace(glGenFramebuffers, glDeleteFramebuffers).name());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowMap->name(), 0);
}

void GlDevice::Execute(const Frame& frame, const RenderPass& pass, const DrawCall& call) {
  const GlProgram* program = ProgramFor(call);
  // `GlProgramOf` has already logged the failure, so the call is just left out.
  if (!program) return;
  // `glUniform` calls act on the program in use, so this precedes the uniforms.
  glUseProgram(program->name());
  ApplyModes(program->source());
  ApplyStencil(call);
  for (const Uniform& uniform : program->uniforms()) SetUniform(uniform, frame, pass, call);

  // Skinned vertices are placed by their bones, so the first bone stands for the whole mesh when
  // its winding is chosen.
  const Matrix4& toWorld = call.boneCount > 0 ? frame.bones[call.firstBone] : call.localToWorld;
  glFrontFace(Mirrors(toWorld) ? GL_CW : GL_CCW);
  glBindVertexArray(call.mesh ? GlVertexArrayOf(*call.mesh) : _flatArray.name());
  // `first` counts vertices for flat triangles and indices for a mesh, where index 6 becomes byte
  // offset 24.
  const auto count = static_cast<GLsizei>(call.count);
  if (!call.mesh) return glDrawArrays(GL_TRIANGLES, static_cast<GLint>(call.first), count);
  // NOLINTNEXTLINE(performance-no-int-to-ptr): OpenGL takes the offset into the index buffer as a pointer.
  glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<const void*>(call.first * sizeof(GLuint)));
}

// The extra keywords follow the material's in a fixed order, since the list is the key under which
// the program is kept. Push and Pop get the same keyword, so that Pop covers the pixels that Push
// raised.
const GlProgram* GlDevice::ProgramFor(const DrawCall& call) {
  const Material& material = *call.state.material;
  _keywords = material.keywords();
  if (call.state.clipped) _keywords.emplace_back("CLIP_RECT");
  if (call.state.maskOp != MaskOp::None) _keywords.emplace_back("ALPHA_CLIP");
  if (call.boneCount > 0) _keywords.emplace_back("SKINNED");
  if (call.meshPass == MeshPass::ReceiveShadows) _keywords.emplace_back("RECEIVE_SHADOWS");
  if (call.meshPass == MeshPass::ShadowCaster) _keywords.emplace_back("SHADOW_CASTER");
  if (call.meshPass == MeshPass::GroundShadow) _keywords.emplace_back("GROUND_SHADOW");
  return GlProgramOf(*material.shader(), _keywords);
}

void GlDevice::SetUniform(const Uniform& uniform, const Frame& frame, const RenderPass& pass, const DrawCall& call) {
  const DrawState& state = call.state;
  const Lighting& lighting = pass.lighting;
  switch (uniform.source) {
    case UniformSource::LocalToWorld:
      return SetMatrix(uniform, call.localToWorld);
    case UniformSource::WorldToClip:
      return SetMatrix(uniform, pass.worldToClip);
    case UniformSource::Time:
      return SetNumbers(uniform, {frame.time});
    case UniformSource::MainTexture:
      return SetTexture(uniform, MainTextureOf(state));
    case UniformSource::MainTexelSize: {
      const auto width = static_cast<float>(MainTextureOf(state)->width());
      const auto height = static_cast<float>(MainTextureOf(state)->height());
      // A 200 by 100 texture gives (0.005, 0.01, 200, 100).
      return SetNumbers(uniform, {1 / width, 1 / height, width, height});
    }
    case UniformSource::ClipRect: {
      const Rect& clip = state.clipRect;
      // The shader gets two opposite corners, not a corner and a size.
      return SetNumbers(uniform, {clip.x, clip.y, clip.xMax(), clip.yMax()});
    }
    case UniformSource::ClipSoftness:
      return SetNumbers(uniform, {state.clipSoftness.x, state.clipSoftness.y});
    case UniformSource::Bones:
      // The upload uses unit 0 and must precede the binding to the sampler's own unit.
      UploadBones(frame, call);
      return BindTexture(uniform, _bones.name());
    case UniformSource::TowardLight:
      return SetVector(uniform, lighting.towardLight);
    case UniformSource::LightColor:
      // Outside the light's reach the colour is black, which leaves the ambient light.
      return SetVector(uniform, call.inLight ? lighting.color : Vector3{});
    case UniformSource::Ambient:
      return SetVector(uniform, lighting.ambient);
    case UniformSource::WorldToShadow:
      return SetMatrix(uniform, lighting.worldToShadow);
    case UniformSource::ShadowTexel:
      return SetNumbers(uniform, {lighting.shadowTexel});
    case UniformSource::ShadowMap:
      // Until a shadow pass has run there is no map, and the unit is left without a texture.
      return BindTexture(uniform, _shadowMap ? _shadowMap->name() : 0);
    case UniformSource::AlphaTexture:
      if (state.alphaTexture) return SetTexture(uniform, state.alphaTexture);
      [[fallthrough]];
    case UniformSource::Material:
      if (uniform.type != GL_SAMPLER_2D) return SetNumbers(uniform, NumbersOf(*state.material, uniform));
      return SetTexture(uniform, state.material->GetTexture(uniform.propertyId).get());
  }
}

// Each bone is a row of four texels, one per matrix column, so column 3 of bone 2 is texel (3, 2).
// Nearest filtering keeps the numbers unmixed. Without bones it returns early, as `firstBone` need
// not name an entry then.
void GlDevice::UploadBones(const Frame& frame, const DrawCall& call) {
  if (call.boneCount == 0) return;
  BindForUpload(_bones.name(), GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, 4, static_cast<GLsizei>(call.boneCount), 0, GL_RGBA, GL_FLOAT,
               frame.bones[call.firstBone].data());
}

}  // namespace vostrel
