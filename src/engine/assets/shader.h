#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/gpu_state.h"
#include "engine/scene/asset.h"

namespace vostrel {

/// The GLSL text of a way of drawing, under the name that materials ask for.
class Shader : public Asset {
 public:
  explicit Shader(std::string source) : _source(std::move(source)) {}

  /// The built-in resource "Shaders/<name>", or null. A name always gives the same shader.
  static std::shared_ptr<Shader> Find(std::string_view name);

  /// The number that stands for a property's name in this process. Numbers count up from 0.
  static int PropertyId(std::string_view name);

  const std::string& source() const { return _source; }

  mutable std::unique_ptr<GpuState> gpuState;

 private:
  std::string _source;
};

}  // namespace vostrel
