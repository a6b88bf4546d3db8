#pragma once

#include <memory>
#include <string_view>

namespace vostrel {

class Graphic;
class Material;

/// The grey material of one graphic, borrowed from `ShaderMgr` for as long as the graphic is grey.
class GrayLook {
 public:
  /// Puts the material on the graphic. A newly borrowed one has no tint.
  Material& Apply(Graphic& graphic, std::string_view shaderName, float saturation, float brightness);
  /// Leaves a graphic that is not grey alone.
  void Remove(Graphic& graphic);

 private:
  std::shared_ptr<Material> _material;
};

}  // namespace vostrel
