#pragma once

#include <memory>
#include <string_view>

#include "engine/assets/material.h"

namespace vostrel {

/// The keywords that the game switches on materials.
struct ShaderKeys {
  static constexpr std::string_view ENGINE_UI_GRAY = "ENGINE_UI_GRAY";
  static constexpr std::string_view ENGINE_UI_BLUR = "ENGINE_UI_BLUR";
  static constexpr std::string_view DISSOLVE_ON = "DISSOLVE_ON";
};

/// Shaders by name, and materials made from them: one to share for each shader, and released ones to reuse.
class ShaderMgr {
 public:
  static constexpr std::string_view UIGrayColorEtc1 = "Game/UI/UIGrayColorEtc1";
  static constexpr std::string_view UIGrayColor = "Game/UI/UIGrayColor";
  static constexpr std::string_view UIBlurEtc1 = "Game/UI/UIBlurEtc1";
  static constexpr std::string_view UIBlur = "Game/UI/UIBlur";
  static constexpr std::string_view SpriteUV = "Game/Sprites/Sprites-UV";
  static constexpr std::string_view UIGuideMask = "Game/UI/GuideMask";

  static inline const int ID_Color = Shader::PropertyId("_Color");
  static inline const int ID_MAINTEX = Shader::PropertyId("_MainTex");
  static inline const int ID_SPEEDX = Shader::PropertyId("_SpeedX");
  static inline const int ID_SPEEDY = Shader::PropertyId("_SpeedY");
  static inline const int ID_WIDTH = Shader::PropertyId("_Width");
  static inline const int ID_HEIGHT = Shader::PropertyId("_Heigth");
  static inline const int ID_RECTANGLE_FADE = Shader::PropertyId("_RectangleFade");
  static inline const int ID_RADIUS = Shader::PropertyId("_Radius");
  static inline const int ID_CIRCLE_FADE = Shader::PropertyId("_CircleFade");
  static inline const int ID_SATURATION = Shader::PropertyId("_Saturation");
  static inline const int DISSOLVE_VALUE = Shader::PropertyId("_DissolveValue");
  static inline const int ID_SHADOWGOUND = Shader::PropertyId("_GroundHeight");
  static inline const int ID_SHADOWCOLOR = Shader::PropertyId("_ShadowColor");
  static inline const int ID_BRIGHTNESS = Shader::PropertyId("_Brightness");

  /// The caches fill on demand, so the start-up has nothing to prepare.
  static void Init() {}

  /// Null for an unknown name; that answer is remembered too.
  static std::shared_ptr<Shader> Find(std::string_view shaderName);

  /// A material for the caller alone. A reused one is as its last user left it.
  static std::shared_ptr<Material> GetMaterial(std::string_view shaderName);
  /// Hands a material back for reuse, once.
  static void ReleaseMaterial(std::shared_ptr<Material> material);

  /// The one material that all users of the shader share.
  static std::shared_ptr<Material> GetShadedMaterial(std::string_view shaderName);
};

}  // namespace vostrel
