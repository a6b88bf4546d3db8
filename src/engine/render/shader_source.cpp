#include "engine/render/shader_source.h"

#include <algorithm>
#include <sstream>

#include "engine/assets/shader.h"
#include "engine/base/json.h"

namespace vostrel {
namespace {

constexpr int kMaxIncludeDepth = 8;

// GLSL ES wants #version on the first line, so the literal starts right after its bracket and this
// block goes before everything else.
constexpr std::string_view kVersion = R"(#version 300 es
precision highp float;
precision highp int;
precision highp sampler2D;
uniform mat4 u_localToWorld;
uniform mat4 u_worldToClip;
uniform float u_time;
)";

// The locations are those of `VertexAttribute`.
constexpr std::string_view kVertexInputs = R"(#define VERTEX
#define VARYING out
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec2 a_uv0;
layout(location = 3) in vec2 a_uv1;
layout(location = 4) in vec2 a_uv2;
layout(location = 5) in vec3 a_normal;
layout(location = 6) in vec4 a_joints;
layout(location = 7) in vec4 a_weights;
)";

constexpr std::string_view kFragmentOutput = R"(#define FRAGMENT
#define VARYING in
out vec4 o_color;
)";

class Preprocessor {
 public:
  explicit Preprocessor(std::span<const std::string> keywords) : _keywords(keywords) {}

  ShaderSource Run(const Shader& shader) && {
    for (const std::string& keyword : _keywords) _body += "#define " + keyword + "\n";
    Append(shader, 0);
    _result.vertex.append(kVersion).append(kVertexInputs).append(_body);
    _result.fragment.append(kVersion).append(kFragmentOutput).append(_body);
    return std::move(_result);
  }

 private:
  void Append(const Shader& shader, int depth) {
    std::istringstream lines(shader.source());
    for (std::string line; std::getline(lines, line);) {
      std::istringstream words(line);
      const std::string directive = NextWord(words);
      if (directive == "#include") {
        Include(NextWord(words), depth + 1);
      } else if (directive == "#pragma") {
        if (!ReadPragma(words)) throw DataError("malformed line: " + line);
      } else {
        _body += line + "\n";
      }
    }
  }

  void Include(const std::string& quoted, int depth) {
    if (depth > kMaxIncludeDepth) throw DataError(quoted + " includes itself");
    // Cuts off the quotes and the extension: in "common.glsl", quotes included, the dot is at 7,
    // so six characters from 1 give common.
    const std::shared_ptr<Shader> file =
        quoted.size() > 2 ? Shader::Find(quoted.substr(1, quoted.rfind('.') - 1)) : nullptr;
    if (!file) throw DataError("cannot include " + quoted);
    Append(*file, depth);
  }

  bool ReadPragma(std::istringstream& words) {
    const std::string setting = NextWord(words);
    const std::string value = NextWord(words);
    if (setting == "default") {
      // A repeated default replaces the earlier numbers. Reading stops at the first word that is
      // no number, and a line without numbers counts as malformed.
      std::vector<float>& numbers = _result.defaults[value] = {};
      for (float number = 0; words >> number;) numbers.push_back(number);
      return !numbers.empty();
    }
    // Given "blend additive if GLOW" with no GLOW among the keywords, the line is accepted and
    // changes nothing.
    if (NextWord(words) == "if" && std::ranges::find(_keywords, NextWord(words)) == _keywords.end()) return true;
    if (setting == "blend") return Choose(_result.blend, value, {"off", "alpha", "additive"});
    if (setting == "depth") return Choose(_result.depth, value, {"off", "test", "write"});
    return setting == "cull" && Choose(_result.cullsBackFaces, value, {"off", "back"});
  }

  template <class T>
  static bool Choose(T& setting, std::string_view value, std::initializer_list<std::string_view> names) {
    // The position in the list becomes the value, so the names must follow the enumerators:
    // "additive" at 2 gives BlendMode::Additive, and "back" at 1 gives true.
    const auto* found = std::ranges::find(names, value);
    if (found == names.end()) return false;
    setting = static_cast<T>(found - names.begin());
    return true;
  }

  static std::string NextWord(std::istringstream& words) {
    std::string word;
    words >> word;
    return word;
  }

  std::span<const std::string> _keywords;
  std::string _body;
  ShaderSource _result;
};

}  // namespace

ShaderSource ShaderSource::Build(const Shader& shader, std::span<const std::string> keywords) {
  return Preprocessor(keywords).Run(shader);
}

}  // namespace vostrel
