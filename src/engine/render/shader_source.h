#pragma once

#include <map>
#include <span>
#include <string>
#include <vector>

namespace vostrel {

class Shader;

enum class BlendMode { Off, Alpha, Additive };
enum class DepthMode { Off, Test, Write };

/// A shader's file worked out for one set of keywords: the text of both stages, and what its pragmas ask for.
struct ShaderSource {
  /// Throws `DataError` for a missing include, a circle of includes or a malformed pragma.
  static ShaderSource Build(const Shader& shader, std::span<const std::string> keywords);

  std::string vertex;
  std::string fragment;
  BlendMode blend = BlendMode::Alpha;
  DepthMode depth = DepthMode::Off;
  bool cullsBackFaces = false;
  /// The values of properties that a material leaves unset.
  std::map<std::string, std::vector<float>> defaults;
};

}  // namespace vostrel
