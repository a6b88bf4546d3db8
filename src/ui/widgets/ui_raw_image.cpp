/*
 * Loads textures by resource id and shares them through one table that counts the users of each
 * id. A request shows a cached entry at once, or starts a load whose callback fills the table and
 * shows the entry if the image still waits for that id. An image holds at most one count, recorded
 * in _resId, and gives it back when it shows another texture, is cleared or is destroyed.
 */
#include "ui/widgets/ui_raw_image.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "config/tables/text_tables.h"
#include "core/log/log.h"
#include "core/scene/engine_ext.h"
#include "core/text/game_util.h"
#include "engine/base/immortal.h"
#include "engine/scene/fields.h"
#include "res/load/bundle_ref.h"
#include "res/load/res_mgr.h"
#include "res/render/shader_mgr.h"
#include "ui/widgets/ui_image.h"
#include "ui/windows/ui_mgr.h"
#include "ui/windows/window_hooks.h"

namespace vostrel {
namespace {

const ComponentRegistration<UIRawImage> kRegistration{"UIRawImage"};

/// The windows' mask is a raw image with no texture.
[[maybe_unused]] const bool kIsHooked = [] {
  WindowHooks::Get().addMaskImage = [](SceneObject& mask) -> Graphic* { return mask.AddComponent<UIRawImage>(); };
  return true;
}();

struct SharedTexture {
  std::shared_ptr<Texture> texture;
  BundleRef bundle;
  int users = 0;
};

auto& SharedTextures() { return Immortal<std::unordered_map<int, SharedTexture>>(); }

}  // namespace

// An image on an inactive object can be given a texture without ever waking.
UIRawImage::~UIRawImage() { _RemoveTexRefCount(); }

void UIRawImage::_Request(int resId, bool isAsync) {
  if (resId <= 0) return;
  if (SharedTextures().contains(resId)) {
    // Drops a load that is still on its way. If 7 is loading when the cached 8 is asked for, the
    // callback for 7 finds 0 here and leaves 8 in place.
    _loadingResId = 0;
    return _ShowCached(resId);
  }
  const auto row = ResourceCfgMgr::GetById(resId);
  if (!row) return Log::Err<UIImage>("set image fail, resource[{0}] is not config", resId);
  // Set before the load starts, since the callback compares it with its row and could run inside
  // the call.
  _loadingResId = resId;
  // The callback has no owner, so that the load's reference is given back even when the image has gone.
  const Weak<UIRawImage> self = this;
  if (isAsync) {
    ResMgr::LoadAssetAsync<Texture>(row->assetPath, row->assetName, &_OnLoaded, self, row, true);
  } else {
    ResMgr::LoadAsset<Texture>(row->assetPath, row->assetName, &_OnLoaded, self, row, false);
  }
}

void UIRawImage::_OnLoaded(std::shared_ptr<Texture> texture, Weak<UIRawImage> image,
                           std::shared_ptr<const ResourceCfg> row, bool isAsync) {
  // Given back at the return, unless the cache takes it.
  BundleRef bundle = BundleRef::OfLoad(row->assetPath, row->assetName, isAsync, texture != nullptr);
  const bool isWanted = image && image->_loadingResId == row->id;
  // If two images load one id at the same time, the second finds the entry there. try_emplace then
  // leaves its bundle unmoved, and that reference is given back at the return.
  if (isWanted && texture) SharedTextures().try_emplace(row->id, texture, std::move(bundle));
  if (!isWanted) return;

  image->_loadingResId = 0;
  if (!texture) return Log::Err<UIImage>("set sprite fail, resource[{0}] is load fail", row->id);
  image->_ShowCached(row->id);
}

void UIRawImage::_ShowCached(int resId) {
  SharedTexture& shared = SharedTextures().at(resId);
  // Counted before the old texture is let go. Showing the same id again takes the count from 1 to
  // 2 and back; the other order would reach 0 and erase the entry that `shared` refers to.
  ++shared.users;
  _RemoveTexRefCount();
  _resId = resId;
  SetTexture(shared.texture);
  SetNativeSize();
  TryMakeFullScreen();
}

void UIRawImage::_RemoveTexRefCount() {
  if (_resId == 0) return;
  // A nonzero _resId means that the entry exists. Zeroing it here makes a second call, such as the
  // destructor's after ClearImage, do nothing.
  const auto shared = SharedTextures().find(std::exchange(_resId, 0));
  if (--shared->second.users == 0) SharedTextures().erase(shared);
}

void UIRawImage::ClearImage() {
  _loadingResId = 0;
  _RemoveTexRefCount();
  SetTexture(nullptr);
}

void UIRawImage::SetNativeSize() {
  if (isSetNativeSize()) RawImage::SetNativeSize();
}

void UIRawImage::MakeFullScreen() {
  if (!texture() || !UIMgr::uiRootRect()) return;
  RectTransform* rect = rectTransform();
  rect->SetAnchors(EngineExt::VECTOR2_MIDDLE_BOTTOM, EngineExt::VECTOR2_MIDDLE_BOTTOM);
  rect->SetPivot(EngineExt::VECTOR2_MIDDLE_BOTTOM);
  rect->SetAnchoredPosition3D({});
  // The base version is named because the override does nothing unless the image is flagged for
  // native size.
  RawImage::SetNativeSize();
  const Vector2 size = rect->sizeDelta();
  const Vector2 screen = UIMgr::GetUIRootSize();
  // The larger ratio covers both sides. A 1000 x 500 picture on a 1920 x 1080 screen gives 1.92
  // and 2.16, so it becomes 2160 x 1080 and overhangs at the sides.
  const float scale = std::max(DivideOrZero(screen.x, size.x), DivideOrZero(screen.y, size.y));
  rect->SetLocalScale({scale, scale, 1});
}

void UIRawImage::TryMakeFullScreen() {
  if (IsSerializeFlag(UISerializeFlag::IsFullScreen)) MakeFullScreen();
}

void UIRawImage::SetGray(bool isGray, std::string_view hex, float saturation) {
  if (!isGray) return _gray.Remove(*this);
  Material& material = _gray.Apply(*this, ShaderMgr::UIGrayColor, saturation, 0);
  if (!hex.empty()) material.SetColor(ShaderMgr::ID_Color, GameUtil::HexToColor(hex));
}

void UIRawImage::SetColor(std::string_view hex) { SetColor(GameUtil::HexToColor(hex)); }

void UIRawImage::Fields(FieldList& fields) {
  RawImage::Fields(fields);
  fields("picResId", _picResId);
}

void UIRawImage::OnEnable() {
  RawImage::OnEnable();
  SetImageNow(_picResId);
}

void UIRawImage::OnStart() {
  TryMakeFullScreen();
  if (IsSerializeFlag(UISerializeFlag::IsAutoSetRaycast)) SetRaycastTarget(true);
}

void UIRawImage::OnDisable() {
  RawImage::OnDisable();
  // Only an image with its own id is cleared, as OnEnable will load it again. One that was filled
  // by code keeps its texture.
  if (_picResId > 0) ClearImage();
  SetGray(false);
}

}  // namespace vostrel
