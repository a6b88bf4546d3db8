#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "engine/render/gl_object.h"
#include "engine/render/shader_source.h"

namespace vostrel {

/// Who supplies a uniform's value: the material, or the engine.
enum class UniformSource {
  Material,
  LocalToWorld,
  WorldToClip,
  Time,
  MainTexture,
  AlphaTexture,
  MainTexelSize,
  ClipRect,
  ClipSoftness,
  Bones,
  TowardLight,
  LightColor,
  Ambient,
  WorldToShadow,
  ShadowTexel,
  ShadowMap,
};

struct Uniform {
  UniformSource source = UniformSource::Material;
  GLint location = 0;
  GLenum type = 0;
  int propertyId = 0;
  std::array<float, 4> fallback{};
  /// For a sampler.
  GLuint textureUnit = 0;
};

/// A shader compiled for one set of keywords.
class GlProgram {
 public:
  /// Throws `DataError` with the driver's complaint.
  explicit GlProgram(ShaderSource source);

  GLuint name() const { return _program.name(); }
  const ShaderSource& source() const { return _source; }
  const std::vector<Uniform>& uniforms() const { return _uniforms; }

 private:
  void Attach(GLenum stage, const std::string& text);
  void ListUniforms();

  GlObject _program;
  ShaderSource _source;
  std::vector<Uniform> _uniforms;
};

}  // namespace vostrel
