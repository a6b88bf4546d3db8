/*
 * Puts atlas sprites on an object's renderer, by name or frame by frame, and can scroll their
 * texture. The agent settles its atlas once, when it is enabled or first asked for the atlas or a
 * sprite, from the path and name in its fields. The frame animation forwards its names to the
 * agent on the same object, while the scroller works on the renderer directly and holds a material
 * from its start to its destruction.
 */
#include "world/actor/sprite_anim.h"

#include "app/services/multi_lang_mgr.h"
#include "core/log/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/fields.h"
#include "res/render/shader_mgr.h"
#include "res/render/tp_atlas_mgr.h"

namespace vostrel {
namespace {

const ComponentRegistration<SpriteRendererAgent, SpriteAnim, SpriteUVAnim> kRegistration{"SpriteRendererAgent",
                                                                                         "SpriteAnim", "SpriteUVAnim"};

}  // namespace

const std::shared_ptr<TPAtlas>& SpriteRendererAgent::atlas() {
  _InitAtlas();
  return _atlas;
}

void SpriteRendererAgent::SetAtlas(std::shared_ptr<TPAtlas> atlas) {
  if (atlas == _atlas) return;
  _atlas = std::move(atlas);
  _atlasName = _atlas ? _atlas->orgAtlasName : "";
  _atlasPath = _atlas ? _atlas->atlasPath : "";
  // With another atlas the sprite name stays, but the emptied renderer makes `SetSpriteName` look
  // even that same name up again.
  if (!_atlas) _spriteName.clear();
  _Renderer().SetSprite(nullptr);
}

void SpriteRendererAgent::SetSpriteName(std::string_view name) {
  _InitAtlas();
  SpriteRenderer& renderer = _Renderer();
  // Stays null on each failing branch, so the last line empties the renderer. `_spriteName` keeps
  // its earlier value then, and naming that sprite again is not skipped, because the renderer
  // shows none.
  std::shared_ptr<Sprite> sprite;
  if (!_atlas) {
    Log::Err<SpriteRendererAgent>("SetSprite[name = {0}] failed, atlas is null!", name);
  } else if (name.empty()) {
    Log::Err<SpriteRendererAgent>("SpriteName is null or empty!");
  } else if (renderer.sprite() && name == _spriteName) {
    return;
  } else if (const TPSpriteData* data = _atlas->GetSpriteData(name); data && data->sprite) {
    _spriteName = name;
    sprite = data->sprite;
  } else {
    Log::Err<SpriteRendererAgent>("Sprite[{0}-->{1}] is not exist or null", _atlas->name(), name);
  }
  renderer.SetSprite(std::move(sprite));
}

void SpriteRendererAgent::Fields(FieldList& fields) {
  fields("atlas", _atlas);
  fields("atlasPath", _atlasPath);
  fields("atlasName", _atlasName);
  fields("spriteName", _spriteName);
}

void SpriteRendererAgent::_InitAtlas() {
  // The flag is set before the work, because `SetSpriteName` calls this method again from below
  // and must find it done.
  if (std::exchange(_isInit, true)) return;
  // An atlas that came without its names supplies them here, as the name for the current language
  // is worked out from both.
  if (_atlas && _atlasName.empty()) {
    _atlasName = _atlas->orgAtlasName;
    _atlasPath = _atlas->atlasPath;
  }
  const bool isKept = _atlas && _atlas->name() == MultiLangMgr::GetRuntimeResName(_atlasPath, _atlasName);
  if (!isKept && !_atlasName.empty()) {
    _atlas = TPAtlasMgr::LoadAtlas(_atlasPath, _atlasName);
    // The template's sprite is of the other atlas, and would pass for the one that is wanted.
    if (_atlas && !_spriteName.empty()) _Renderer().SetSprite(nullptr);
  }
  // A copy goes in, so that the view does not point into the very string that the call assigns. If
  // the renderer still has its sprite, the call returns early and keeps it.
  if (_atlas && !_spriteName.empty()) SetSpriteName(std::string(_spriteName));
}

SpriteRenderer& SpriteRendererAgent::_Renderer() {
  // Looked up, or added, at first need and again whenever the weak reference holds none.
  if (!_spriteRenderer) _spriteRenderer = object()->GetOrAddComponent<SpriteRenderer>();
  return *_spriteRenderer;
}

void SpriteAnim::SetSpriteName(std::string_view name) {
  // Without an agent the frame is dropped with no error line, and the next one looks again.
  if (!_spriteAgent) _spriteAgent = object()->GetComponent<SpriteRendererAgent>();
  if (_spriteAgent) _spriteAgent->SetSpriteName(name);
}

void SpriteUVAnim::Fields(FieldList& fields) { fields("speed", speed); }

void SpriteUVAnim::OnStart() {
  auto* renderer = object()->GetComponent<SpriteRenderer>();
  // No material is taken in this case, and the null `_material` tells `OnDestroy` that there is
  // nothing to give back.
  if (!renderer || !renderer->sprite()) return;
  _material = ShaderMgr::GetMaterial(ShaderMgr::SpriteUV);
  // `speed` is read at the start only, so a later change does not reach the material.
  _material->SetFloat(ShaderMgr::ID_SPEEDX, speed.x);
  _material->SetFloat(ShaderMgr::ID_SPEEDY, speed.y);
  renderer->SetSharedMaterial(_material);
}

void SpriteUVAnim::OnDestroy() {
  if (!_material) return;
  // The renderer may outlive this component, and must not share the material with its next user.
  if (auto* renderer = object()->GetComponent<SpriteRenderer>()) renderer->SetSharedMaterial(nullptr);
  ShaderMgr::ReleaseMaterial(std::move(_material));
}

}  // namespace vostrel
