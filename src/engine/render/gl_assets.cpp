/*
 * Builds the OpenGL objects behind textures, meshes and shaders on first request and stores them
 * in the asset's own `gpuState` slot, so they go when the slot goes. A texture is uploaded again
 * whenever its revision differs from the uploaded one, a mesh is filled once, and a shader keeps
 * one program per list of keywords. Both vertex layouts are described through the same attribute
 * numbers, so flat triangles and meshes can share shaders. The functions need a current context
 * and leave their bindings changed, so callers bind what they draw with afterwards.
 */
#include "engine/render/gl_assets.h"

#include <cstddef>
#include <map>
#include <optional>

#include "engine/assets/shader.h"
#include "engine/assets/texture.h"
#include "engine/base/engine_log.h"
#include "engine/base/json.h"
#include "engine/render/gl_program.h"
#include "engine/render/mesh.h"
#include "engine/render/painter.h"

namespace vostrel {
namespace {

// The values are the attribute locations handed to OpenGL, so a vertex shader has to number its
// inputs in this order: Position 0, Normal 5, Weights 7.
enum class VertexAttribute : GLuint { Position, Color, Uv0, Uv1, Uv2, Normal, Joints, Weights };

// OpenGL records the pointer in the bound vertex array, together with the buffer bound to
// GL_ARRAY_BUFFER at that moment. Both must be bound before the call.
template <class Vertex>
void Describe(VertexAttribute attribute, GLint size, GLenum type, std::size_t offset) {
  const auto location = static_cast<GLuint>(attribute);
  glEnableVertexAttribArray(location);
  // NOLINTNEXTLINE(performance-no-int-to-ptr): OpenGL takes the offset into the vertex buffer as a pointer.
  const auto* start = reinterpret_cast<const void*>(offset);
  // Only bytes are normalized: a colour byte of 255 arrives as 1.0, while a joint number, an
  // unsigned short, of 3 arrives as 3.0.
  glVertexAttribPointer(location, size, type, type == GL_UNSIGNED_BYTE, sizeof(Vertex), start);
}

// The framebuffer and its depth buffer exist only for a texture that has been drawn into. The
// revision is the one last uploaded.
struct TextureState : GpuState {
  GlObject texture{glGenTextures, glDeleteTextures};
  std::uint32_t revision = 0;
  std::optional<GlObject> framebuffer;
  std::optional<GlObject> depthAndStencil;
};

struct MeshState : GpuState {
  GlObject array{glGenVertexArrays, glDeleteVertexArrays};
  GlObject vertices{glGenBuffers, glDeleteBuffers};
  GlObject indices{glGenBuffers, glDeleteBuffers};
  bool filled = false;
};

struct ShaderState : GpuState {
  std::map<std::vector<std::string>, std::unique_ptr<GlProgram>> programs;
};

// The cast is unchecked, so a slot must be asked for the same `State` type every time.
template <class State>
State& StateIn(std::unique_ptr<GpuState>& slot) {
  if (!slot) slot = std::make_unique<State>();
  return static_cast<State&>(*slot);
}

GLint GlWrapOf(TextureWrap wrap) {
  switch (wrap) {
    case TextureWrap::Repeat:
      return GL_REPEAT;
    case TextureWrap::MirroredRepeat:
      return GL_MIRRORED_REPEAT;
    case TextureWrap::Clamp:
      break;
  }
  return GL_CLAMP_TO_EDGE;
}

// The buffer stays bound. For indices the binding is recorded in the bound vertex array, which
// must therefore be bound first.
template <class T>
void Fill(GLenum kind, const GlObject& buffer, const std::vector<T>& values) {
  glBindBuffer(kind, buffer.name());
  glBufferData(kind, static_cast<GLsizeiptr>(values.size() * sizeof(T)), values.data(), GL_STATIC_DRAW);
}

// An alpha bitmap is stored in the red channel and swizzled to read as white with that alpha: a
// byte of 255 samples as (1, 1, 1, 1). The swizzle is set in both cases because a texture can
// change format between uploads.
void Upload(const Bitmap& bitmap) {
  const bool isAlpha = bitmap.format == PixelFormat::Alpha;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, isAlpha ? GL_ONE : GL_RED);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, isAlpha ? GL_ONE : GL_GREEN);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, isAlpha ? GL_ONE : GL_BLUE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, isAlpha ? GL_RED : GL_ALPHA);
  // Rows are packed without padding. With the default alignment of 4, a 5 pixel wide alpha row
  // would be read as 8 bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, isAlpha ? GL_R8 : GL_RGBA8, bitmap.width, bitmap.height, 0, isAlpha ? GL_RED : GL_RGBA,
               GL_UNSIGNED_BYTE, bitmap.bytes.data());
}

}  // namespace

GLuint GlTextureOf(const Texture& texture) {
  auto& state = StateIn<TextureState>(texture.gpuState);
  if (state.revision != texture.revision()) {
    state.revision = texture.revision();
    // The depth buffer beside it was made for the old size, so `BindAsFramebuffer` has to build
    // both anew.
    state.framebuffer.reset();
    BindForUpload(state.texture.name(), texture.filter() == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST,
                  GlWrapOf(texture.wrap()), GlWrapOf(texture.wrapUp()));
    const Bitmap& bitmap = texture.bitmap();
    // The driver would leave a texture without pixels holding whatever was in its memory.
    if (bitmap.bytes.empty()) {
      Upload(Bitmap::Blank(bitmap.width, bitmap.height));
    } else {
      Upload(bitmap);
    }
  }
  return state.texture.name();
}

void BindAsFramebuffer(const Texture& texture) {
  // This comes first, since an upload drops the framebuffer tested below.
  const GLuint colors = GlTextureOf(texture);
  auto& state = StateIn<TextureState>(texture.gpuState);
  if (state.framebuffer) return glBindFramebuffer(GL_FRAMEBUFFER, state.framebuffer->name());
  const GLuint depth = state.depthAndStencil.emplace(glGenRenderbuffers, glDeleteRenderbuffers).name();
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, texture.width(), texture.height());
  glBindFramebuffer(GL_FRAMEBUFFER, state.framebuffer.emplace(glGenFramebuffers, glDeleteFramebuffers).name());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colors, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
  // A new depth buffer holds undefined values, and a pass that clears nothing would test against
  // them. The mask is opened because `glClear` obeys it.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
}

GLuint GlVertexArrayOf(const Mesh& mesh) {
  auto& state = StateIn<MeshState>(mesh.gpuState);
  if (!state.filled) {
    state.filled = true;
    // Bound before filling, so that the index buffer and the attributes are recorded in this
    // array.
    glBindVertexArray(state.array.name());
    Fill(GL_ARRAY_BUFFER, state.vertices, mesh.vertices);
    Fill(GL_ELEMENT_ARRAY_BUFFER, state.indices, mesh.indices);
    Describe<MeshVertex>(VertexAttribute::Position, 3, GL_FLOAT, offsetof(MeshVertex, position));
    Describe<MeshVertex>(VertexAttribute::Normal, 3, GL_FLOAT, offsetof(MeshVertex, normal));
    Describe<MeshVertex>(VertexAttribute::Uv0, 2, GL_FLOAT, offsetof(MeshVertex, uv));
    Describe<MeshVertex>(VertexAttribute::Color, 4, GL_UNSIGNED_BYTE, offsetof(MeshVertex, color));
    Describe<MeshVertex>(VertexAttribute::Joints, 4, GL_UNSIGNED_SHORT, offsetof(MeshVertex, joints));
    Describe<MeshVertex>(VertexAttribute::Weights, 4, GL_FLOAT, offsetof(MeshVertex, weights));
  }
  return state.array.name();
}

// A failed build leaves its null entry in the map, so later draws find it and neither compile nor
// log again. Keywords are compared in order: the same words in another order make a second
// program.
const GlProgram* GlProgramOf(const Shader& shader, const std::vector<std::string>& keywords) {
  const auto [entry, isNew] = StateIn<ShaderState>(shader.gpuState).programs.try_emplace(keywords);
  if (isNew) {
    try {
      entry->second = std::make_unique<GlProgram>(ShaderSource::Build(shader, keywords));
    } catch (const DataError& error) {
      EngineLog::Error("Shader " + shader.name() + " does not compile: " + error.what());
    }
  }
  return entry->second.get();
}

// The filter has to be set even for plain sampling: the default minifying filter expects mipmaps,
// and only level 0 is uploaded.
void BindForUpload(GLuint texture, GLint filter, GLint wrap, GLint wrapUp) {
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapUp);
}

void DescribeFlatVertices() {
  Describe<Vertex2D>(VertexAttribute::Position, 3, GL_FLOAT, offsetof(Vertex2D, position));
  Describe<Vertex2D>(VertexAttribute::Color, 4, GL_UNSIGNED_BYTE, offsetof(Vertex2D, color));
  Describe<Vertex2D>(VertexAttribute::Uv0, 2, GL_FLOAT, offsetof(Vertex2D, uv0));
  Describe<Vertex2D>(VertexAttribute::Uv1, 2, GL_FLOAT, offsetof(Vertex2D, uv1));
  Describe<Vertex2D>(VertexAttribute::Uv2, 2, GL_FLOAT, offsetof(Vertex2D, uv2));
}

}  // namespace vostrel
