/*
 * Shows a named sprite of an atlas and keeps the atlas, size, colour and material of the image in
 * step. The first enabling, or the first request for the atlas or material, runs `_InitAtlas`,
 * which has the atlas manager switch the atlas in. Until then a sprite name is only stored.
 * Destruction gives the atlas back through `_ReleaseAtlas`.
 */
#include "ui/widgets/ui_image.h"

#include <algorithm>
#include <utility>

#include "core/log/log.h"
#include "core/scene/engine_ext.h"
#include "core/text/game_util.h"
#include "engine/assets/atlas.h"
#include "engine/scene/fields.h"
#include "res/render/shader_mgr.h"
#include "ui/widgets/ui_atlas_mgr.h"
#include "ui/windows/ui_helper.h"
#include "ui/windows/ui_mgr.h"

namespace vostrel {
namespace {

const ComponentRegistration<UIImage> kRegistration{"UIImage"};

}  // namespace

// An image on an inactive object can be set up without ever waking.
UIImage::~UIImage() { _ReleaseAtlas(); }

const std::shared_ptr<TPAtlas>& UIImage::atlas() {
  _InitAtlas();
  return _atlas;
}

void UIImage::SetAtlas(std::shared_ptr<TPAtlas> atlas, std::string_view baseName) {
  // Relocation can lead two base names to one atlas.
  if (_atlas == atlas && (baseName.empty() || baseName == _atlasName)) return;
  _atlas = std::move(atlas);
  // Without an atlas the name is cleared too.
  _atlasName = !_atlas ? std::string_view() : baseName.empty() ? _atlas->orgAtlasName : baseName;
  // Before the set-up a new atlas is only held, and the sprite stays as it is.
  if (_atlas && !isInit()) return;
  SetSprite(nullptr);
  MarkAllDirty();
}

void UIImage::_InitAtlas() {
  if (isInit()) return;
  // The flag goes up before the load, so a nested call for the atlas or material returns at once,
  // and a sprite name set during the load takes effect instead of just being stored.
  SetFlag(UIFlag::IsInit);
  if (_storedAtlas) _atlas = std::exchange(_storedAtlas, nullptr);
  UIAtlasMgr* atlases = UIMgr::uiAtlasMgr();
  if (!atlases) return;
  if (_atlas) Log::Err<UIImage>("图集残留:{0}", EngineExt::GetFullPath(transform()));
  atlases->SwitchAtlas(*this, isSetNativeSize());
}

void UIImage::_ReleaseAtlas() {
  // Both `OnDestroy` and the destructor come here; the cleared pointer keeps the second from
  // unloading again.
  if (!_atlas || IsFlag(UIFlag::IsLogout)) return;
  if (UIAtlasMgr* atlases = UIMgr::uiAtlasMgr()) atlases->UnloadAtlas(*this);
  _atlas = nullptr;
}

void UIImage::SetSpriteName(std::string_view name) {
  if (!isInit()) {
    _spriteName = name;
    return;
  }
  // The sprite is tested as well as the name, since a failed lookup clears the sprite but keeps
  // the last good name. Asking for that name again must then look it up anew.
  if (_atlas && !name.empty() && sprite() && name == _spriteName) return;
  const TPSpriteData* data = _atlas && !name.empty() ? _atlas->GetSpriteData(name) : nullptr;
  // Set ahead of the error checks, so a failure leaves no old sprite on show.
  SetSprite(data ? data->sprite : nullptr);
  if (!_atlas) return Log::Err<UIImage>("setSprite[name = {0}] fail, atlas is not exist", name);
  if (name.empty()) return Log::Err<UIImage>("spriteName is null or empty");
  if (!data || !data->sprite) return Log::Err<UIImage>("sprite[{0}.{1}] is not exist or null", _atlas->atlasName, name);

  _spriteName = data->name;
  if (isSetNativeSize()) {
    SetOriginalSize(data->GetSpriteSize());
  } else if (isScaleToFit()) {
    ScaleToFit(data->GetSpriteSize());
  }
}

void UIImage::SetOriginalSize(Vector2 size) {
  if (type() != ImageType::Simple) return;
  RectTransform* rect = rectTransform();
  // Size delta is measured against the span between the anchors, so they are brought to one point
  // to make it the size itself.
  rect->SetAnchorMax(rect->anchorMin());
  rect->SetSizeDelta(size);
}

void UIImage::ScaleToFit(Vector2 size) {
  if (type() != ImageType::Simple) return;
  RectTransform* rect = rectTransform();
  // Recorded once, because the lines below overwrite the rectangle that later sprites must still
  // be fitted into.
  if (!IsFlag(UIFlag::IsRecordSize)) {
    SetFlag(UIFlag::IsRecordSize);
    _orgSize = rect->rect().size();
  }
  rect->SetSizeOnAxis(0, size.x);
  rect->SetSizeOnAxis(1, size.y);
  // The smaller ratio keeps the proportions. A 200 by 200 sprite in a first rectangle of 100 by 50
  // gets min(0.5, 0.25) = 0.25 and shows as 50 by 50.
  const float scale = std::min(DivideOrZero(_orgSize.x, size.x), DivideOrZero(_orgSize.y, size.y));
  rect->SetLocalScale({scale, scale, 1});
}

void UIImage::SetNativeSize() {
  if (_spriteName.empty() || type() != ImageType::Simple) {
    Image::SetNativeSize();
  } else if (sprite()) {
    const TPSpriteData* data = atlas() ? _atlas->GetSpriteData(_spriteName) : nullptr;
    if (!data) return Log::Err<UIImage>("spData not found : {0}", EngineExt::GetFullPath(transform()));
    SetOriginalSize(data->GetSpriteSize());
  }
  MarkAllDirty();
}

void UIImage::SetFillAmount(float amount) {
  // The amount is stored before the signal, so that listeners read the new one.
  Image::SetFillAmount(amount);
  OnFillAmountUpdated();
}

Vector2 UIImage::GetFillAmountPos() const {
  if (type() != ImageType::Filled) return {};
  switch (fillMethod()) {
    case FillMethod::Horizontal:
      return UIHelper::CalcHorizontalFillPos(*this);
    case FillMethod::Vertical:
      return UIHelper::CalcVerticalFillPos(*this);
    case FillMethod::Radial360:
      return UIHelper::Calc360FillPos(*this);
    default:
      return {};
  }
}

bool UIImage::_HasSplitAlpha() { return atlas() && _atlas->alphaTexture; }

void UIImage::SetGray(bool isGray, float saturation, float brightness) {
  if (!isGray) return _gray.Remove(*this);
  _gray.Apply(*this, _HasSplitAlpha() ? ShaderMgr::UIGrayColorEtc1 : ShaderMgr::UIGrayColor, saturation, brightness);
}

void UIImage::SetBlue(bool isBlue) {
  SetFlag(UIFlag::IsBlue, isBlue);
  if (!isBlue) return SetMaterial(nullptr);
  auto blur = ShaderMgr::GetShadedMaterial(_HasSplitAlpha() ? ShaderMgr::UIBlurEtc1 : ShaderMgr::UIBlur);
  // Every time, since a change of atlas can bring the other of the two materials.
  blur->EnableKeyword(ShaderKeys::ENGINE_UI_BLUR);
  SetFlag(UIFlag::IsBlueEnableKey);
  SetMaterial(std::move(blur));
}

void UIImage::SetColor(Color color) {
  // Later calls keep the first record: white set to red and then to blue still resets to white.
  if (!IsFlag(UIFlag::IsRecordColor)) {
    SetFlag(UIFlag::IsRecordColor);
    _origColor = this->color();
  }
  Image::SetColor(color);
}

void UIImage::SetColor(std::string_view hex) { SetColor(GameUtil::HexToColor(hex)); }

void UIImage::ResetColor() {
  if (IsFlag(UIFlag::IsRecordColor)) Image::SetColor(_origColor);
}

std::shared_ptr<Material> UIImage::material() {
  _InitAtlas();
  return Image::material();
}

void UIImage::Fields(FieldList& fields) {
  Image::Fields(fields);
  fields("atlas", _storedAtlas);
  fields("atlasName", _atlasName);
  fields("spriteName", _spriteName);
}

void UIImage::OnEnable() {
  // Ahead of the base class, so that the atlas is requested before the image is enabled.
  _InitAtlas();
  Image::OnEnable();
}

void UIImage::OnStart() {
  if (isSetRaycast()) SetRaycastTarget(true);
}

void UIImage::OnDisable() {
  Image::OnDisable();
  SetGray(false);
}

}  // namespace vostrel
