#pragma once

#include <string>
#include <vector>

#include "engine/render/gl_object.h"

namespace vostrel {

class GlProgram;
class Mesh;
class Shader;
class Texture;

// The graphics card's copies of assets are made on first use, renewed after a change, and freed with the asset.

GLuint GlTextureOf(const Texture& texture);
GLuint GlVertexArrayOf(const Mesh& mesh);
/// Null, after one error line, for a shader that does not compile.
const GlProgram* GlProgramOf(const Shader& shader, const std::vector<std::string>& keywords);

/// Binds a framebuffer that draws into the texture, with depth and stencil.
void BindAsFramebuffer(const Texture& texture);

/// Binds the texture to unit 0 and says how it is sampled.
void BindForUpload(GLuint texture, GLint filter, GLint wrap, GLint wrapUp);

/// Describes the bound buffer to the bound vertex array as `Vertex2D`s.
void DescribeFlatVertices();

}  // namespace vostrel
