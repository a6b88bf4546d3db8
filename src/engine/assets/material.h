#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/assets/shader.h"
#include "engine/assets/texture.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/scene/asset.h"

namespace vostrel {

/// A shader with values for its properties and the keywords that are switched on. Properties go by
/// `Shader::PropertyId`; one that is not set reads as zero, white or null.
class Material : public Asset {
 public:
  /// A colour is kept as a vector.
  using Value = std::variant<float, Vector4, std::shared_ptr<Texture>>;
  struct Property {
    int id;
    Value value;
  };

  explicit Material(std::shared_ptr<Shader> shader) : _shader(std::move(shader)) {}

  /// A copy that can be changed without touching this one.
  std::shared_ptr<Material> Clone() const;

  const std::shared_ptr<Shader>& shader() const { return _shader; }

  bool HasProperty(int id) const;
  float GetFloat(int id) const;
  void SetFloat(int id, float value) { Set(id, value); }
  void SetVector(int id, Vector4 value) { Set(id, value); }
  Color GetColor(int id) const;
  void SetColor(int id, Color value) { Set(id, Vector4{value.r, value.g, value.b, value.a}); }
  std::shared_ptr<Texture> GetTexture(int id) const;
  void SetTexture(int id, std::shared_ptr<Texture> value) { Set(id, std::move(value)); }
  const std::vector<Property>& properties() const { return _properties; }

  bool IsKeywordEnabled(std::string_view keyword) const;
  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  /// Sorted, so that equal sets are equal lists.
  const std::vector<std::string>& keywords() const { return _keywords; }

  /// Rises with every change, and is never 0.
  uint32_t revision() const { return _revision; }

 private:
  template <class T>
  const T* Find(int id) const;
  void Set(int id, Value value);

  std::shared_ptr<Shader> _shader;
  std::vector<Property> _properties;
  std::vector<std::string> _keywords;
  uint32_t _revision = 1;
};

}  // namespace vostrel
