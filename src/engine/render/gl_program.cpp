/*
 * Compiles and links one variant of a shader, then records its active uniforms so that drawing can
 * set them without looking up names. Each uniform is matched to an engine value by name or else
 * left to the material, and samplers get fixed texture units. A failed compile or link throws from
 * the constructor, and the members already built release the driver's objects.
 */
#include "engine/render/gl_program.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "engine/assets/shader.h"
#include "engine/base/json.h"
#include "engine/base/scope_exit.h"

namespace vostrel {
namespace {

// A uniform with one of these exact names is filled by the engine; every other name counts as a
// material property.
constexpr std::pair<std::string_view, UniformSource> kEngineUniforms[] = {
    {"u_localToWorld", UniformSource::LocalToWorld},
    {"u_worldToClip", UniformSource::WorldToClip},
    {"u_time", UniformSource::Time},
    {"_MainTex", UniformSource::MainTexture},
    {"_AlphaTex", UniformSource::AlphaTexture},
    {"_MainTex_TexelSize", UniformSource::MainTexelSize},
    {"_ClipRect", UniformSource::ClipRect},
    {"_ClipSoftness", UniformSource::ClipSoftness},
    {"u_bones", UniformSource::Bones},
    {"u_towardLight", UniformSource::TowardLight},
    {"u_lightColor", UniformSource::LightColor},
    {"u_ambient", UniformSource::Ambient},
    {"u_worldToShadow", UniformSource::WorldToShadow},
    {"u_shadowTexel", UniformSource::ShadowTexel},
    {"u_shadowMap", UniformSource::ShadowMap},
};

UniformSource SourceOf(std::string_view name) {
  for (const auto& [engineName, source] : kEngineUniforms) {
    if (engineName == name) return source;
  }
  return UniformSource::Material;
}

/// Shaders and programs report in the same way, through functions of their own.
void ThrowUnless(GLuint object, GLenum status, decltype(glGetShaderiv) query, decltype(glGetShaderInfoLog) readLog) {
  GLint succeeded = GL_FALSE;
  query(object, status, &succeeded);
  if (succeeded == GL_TRUE) return;
  // A longer log is cut to 1023 characters and the closing zero.
  std::array<char, 1024> log{};
  readLog(object, log.size(), nullptr, log.data());
  throw DataError(log.data());
}

}  // namespace

// The lambdas give program creation and deletion the signatures that `GlObject` expects. The
// program is a member, so it is deleted even when the body below throws.
GlProgram::GlProgram(ShaderSource source)
    : _program([](GLsizei, GLuint* name) { *name = glCreateProgram(); },
               [](GLsizei, const GLuint* name) { glDeleteProgram(*name); }),
      _source(std::move(source)) {
  Attach(GL_VERTEX_SHADER, _source.vertex);
  Attach(GL_FRAGMENT_SHADER, _source.fragment);
  glLinkProgram(name());
  ThrowUnless(name(), GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog);
  ListUniforms();
}

void GlProgram::Attach(GLenum stage, const std::string& text) {
  const GLuint shader = glCreateShader(stage);
  // Deleting an attached shader only marks it, and it lives on until the program lets go. If
  // compiling fails, it is freed at once.
  const ScopeExit release([shader] { glDeleteShader(shader); });
  const char* const characters = text.c_str();
  glShaderSource(shader, 1, &characters, nullptr);
  glCompileShader(shader);
  ThrowUnless(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog);
  glAttachShader(name(), shader);
}

void GlProgram::ListUniforms() {
  // `glUniform1i` below acts on the program in use.
  glUseProgram(name());
  GLint count = 0;
  glGetProgramiv(name(), GL_ACTIVE_UNIFORMS, &count);
  GLuint textureUnits = 0;
  for (GLint index = 0; index < count; ++index) {
    std::array<char, 128> label{};
    GLint length = 0;
    Uniform& uniform = _uniforms.emplace_back();
    glGetActiveUniform(name(), index, label.size(), nullptr, &length, &uniform.type, label.data());
    uniform.source = SourceOf(label.data());
    uniform.location = glGetUniformLocation(name(), label.data());
    uniform.propertyId = Shader::PropertyId(label.data());
    // Missing numbers stay 0 and surplus ones are dropped: a default of one number, 0.5, becomes
    // (0.5, 0, 0, 0).
    if (const auto found = _source.defaults.find(label.data()); found != _source.defaults.end()) {
      std::copy_n(found->second.begin(), std::min(found->second.size(), uniform.fallback.size()),
                  uniform.fallback.begin());
    }
    if (uniform.type == GL_SAMPLER_2D) {
      // Unit 0 stays free for uploads.
      uniform.textureUnit = ++textureUnits;
      // The program remembers the unit, so it is set once here and drawing only binds textures.
      // The first sampler gets unit 1, the second unit 2.
      glUniform1i(uniform.location, static_cast<GLint>(uniform.textureUnit));
    }
  }
}

}  // namespace vostrel
