#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/math/vector.h"
#include "res/render/tp_frame_anim.h"

namespace vostrel {

class Material;
class Sprite;
class SpriteRenderer;
class TPAtlas;

/// Shows a sprite of an atlas, by name, on the sprite renderer of its object.
class SpriteRendererAgent : public Component {
 public:
  /// The template's atlas, or its variant for the current language.
  const std::shared_ptr<TPAtlas>& atlas();
  /// Another atlas leaves the renderer empty until a sprite is named.
  void SetAtlas(std::shared_ptr<TPAtlas> atlas);
  const std::string& atlasName() const { return _atlasName; }

  const std::string& spriteName() const { return _spriteName; }
  /// A name that cannot be shown leaves the renderer empty, with an error line.
  void SetSpriteName(std::string_view name);

  void Fields(FieldList& fields) override;

 protected:
  void OnEnable() override { _InitAtlas(); }

 private:
  void _InitAtlas();
  SpriteRenderer& _Renderer();

  std::shared_ptr<TPAtlas> _atlas;
  std::string _atlasPath;
  std::string _atlasName;
  std::string _spriteName;
  bool _isInit = false;
  Weak<SpriteRenderer> _spriteRenderer;
};

/// Plays its frames on the `SpriteRendererAgent` of its object.
class SpriteAnim : public TPFrameAnim {
 protected:
  void SetSpriteName(std::string_view name) override;

 private:
  Weak<SpriteRendererAgent> _spriteAgent;
};

/// Scrolls the texture of the sprite that its object shows when it starts.
class SpriteUVAnim : public Component {
 public:
  void Fields(FieldList& fields) override;

  Vector2 speed{5, 0};

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<Material> _material;
};

}  // namespace vostrel
