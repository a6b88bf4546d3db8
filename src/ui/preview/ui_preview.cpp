/*
 * Renders models through a camera into a temporary texture that a raw image displays. The base
 * class holds the camera, the texture and a weak link to the image, while the single and group
 * previews add the entities and switch the image on once a model has loaded. CreateCamera must
 * come before SetPreviewId, or the row's view is not applied. Hide gives the texture back and
 * forgets the image, so a new showing needs SetRenderTarget again.
 */
#include "ui/preview/ui_preview.h"

#include <utility>

#include "config/tables/window_tables.h"
#include "core/scene/layer_names.h"
#include "core/scene/layer_utility.h"
#include "core/time/timer_heap.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/scene/scene_object.h"
#include "ui/preview/ui_preview_mgr.h"
#include "ui/widgets/ui_raw_image.h"

namespace vostrel {
namespace {

constexpr int kTextureSize = 1024;
constexpr int kShowDelayMilliseconds = 10;
constexpr int kActionId = 1;
constexpr float kFieldOfView = 45;
constexpr float kFarClip = 100;

}  // namespace

void UIPreviewBase::CreateCamera() {
  if (_cam) return;
  _cam = SceneObject::Create("_cam", transform())->AddComponent<Camera>();
  _cam->SetFieldOfView(kFieldOfView);
  _cam->SetFarClip(kFarClip);
  _cam->SetClearMode(ClearMode::Color);
  _cam->SetBackgroundColor({0, 0, 0, 0});
  _cam->SetCullingMask(LayerUtility::OnlyIncluding({LayerNames::Preview, LayerNames::Default}));
  // Hands over a texture that was set before the camera existed; with none, this switches the
  // camera off.
  _SetTexture(_rt);
}

void UIPreviewBase::_SetTexture(std::shared_ptr<RenderTexture> texture) {
  _rt = std::move(texture);
  if (!_cam) return;
  _cam->SetTargetTexture(_rt);
  // Without a texture it would draw over the screen.
  _cam->SetEnabled(_rt != nullptr);
}

void UIPreviewBase::SetPreviewId(int id) {
  _previewId = id;
  _previewCfg = UIPreviewCfgMgr::GetById(id);
  // Without a camera only the row is kept, and a camera created later does not take its view from
  // it.
  if (!_previewCfg || !_cam) return;
  _cam->transform()->SetLocalPosition(_previewCfg->camPos);
  _cam->transform()->SetEulerAngles(_previewCfg->camDir);
  _cam->SetFieldOfView(_previewCfg->camViewSize);
}

void UIPreviewBase::SetRenderTarget(UIRawImage* img) {
  _renderTarget = img;
  if (!img) return;
  // A change of image keeps the texture, so the camera's target stays the same.
  if (!_rt) _SetTexture(RenderTexture::GetTemporary(kTextureSize, kTextureSize));
  img->SetTexture(_rt);
  // Before the preview is shown this hides the image, which otherwise would display an empty
  // texture.
  _SetImageActive(isShow);
}

void UIPreviewBase::_SetImageActive(bool active) const {
  if (_renderTarget) _renderTarget->object()->SetActive(active);
}

void UIPreviewBase::Initialized() {
  // A repeated call restarts the delay instead of adding a second Show.
  StaticTimerHeap::RemoveTimer(_delayTimerId);
  _delayTimerId = StaticTimerHeap::AddMillisecondTimer(kShowDelayMilliseconds, 0, {this, &UIPreviewBase::Show});
}

void UIPreviewBase::Show() {
  isShow = true;
  object()->SetActive(true);
}

void UIPreviewBase::Hide() {
  isShow = false;
  // A Show that is still pending would otherwise reopen the hidden preview.
  StaticTimerHeap::RemoveTimer(std::exchange(_delayTimerId, 0));
  if (UIRawImage* img = std::exchange(_renderTarget, nullptr).get()) {
    img->SetTexture(nullptr);
    img->object()->SetActive(false);
  }
  // The local copy keeps the texture alive until the camera has let go of it, and only then is it
  // released.
  if (auto texture = _rt) {
    _SetTexture(nullptr);
    RenderTexture::ReleaseTemporary(std::move(texture));
  }
  _previewCfg = nullptr;
  object()->SetActive(false);
}

// The image cannot tell of its own end, since one that never woke gets no callback.
void UIPreviewBase::OnUpdate() {
  // A texture with no image left marks the orphan. Hide clears the texture, so this runs once for
  // each loss.
  if (!_rt || _renderTarget) return;
  Hide();
  UIPreviewMgr::ReleaseOrphans();
}

void UIPreviewBase::OnDestroy() {
  isDestroy = true;
  Hide();
}

void UIPreview::Initialized() {
  // The base only starts the timer, so the entity is set up and placed before Show loads its
  // model.
  UIPreviewBase::Initialized();
  _viewEntity.Initialized();
  _PlaceModel();
}

void UIPreview::SwitchPreviewId(int id) {
  SetPreviewId(id);
  _PlaceModel();
}

// Without a row the model stands at the preview's own position, unrotated.
void UIPreview::_PlaceModel() {
  const UIPreviewCfg* row = _PreviewCfg();
  _viewEntity.SetPosition(transform()->position() + (row ? row->pos : Vector3::kZero));
  _viewEntity.SetRotation(row ? row->dir : Vector3::kZero);
}

void UIPreview::Show() {
  UIPreviewBase::Show();
  _viewEntity.Show(heroCfgId, kActionId, transform(), {this, &UIPreview::_OnModelLoaded});
}

void UIPreview::_OnModelLoaded() {
  _SetImageActive(true);
  _viewEntity.SetShadowColor(SHADOW_COLOR);
}

void UIPreview::Hide() {
  UIPreviewBase::Hide();
  _viewEntity.Hide();
}

void UIGroupPreview::Hide() {
  UIPreviewBase::Hide();
  _tempEntity = nullptr;
  // The entities are hidden but kept, and BeginShowHero uses them again.
  for (const auto& [posIndex, entity] : _entities) entity->Hide();
}

// Opens a slot: appearance ids go to this entity until EndShowHero places it and loads its model.
void UIGroupPreview::BeginShowHero(int posIndex) {
  isShow = true;
  auto& entity = _entities[posIndex];
  if (!entity) entity = std::make_unique<UIPreviewEntity>();
  _tempEntity = entity.get();
  entity->Initialized();
}

void UIGroupPreview::SetHeroAppearanceId(int /*posIndex*/, int id) {
  if (_tempEntity) _tempEntity->SetAppearanceId(id);
}

void UIGroupPreview::EndShowHero(int cfgId, float x, float y, float z) {
  // Taking the entity closes the slot, so another call does nothing until the next BeginShowHero.
  UIPreviewEntity* entity = std::exchange(_tempEntity, nullptr).get();
  if (!entity) return;
  entity->SetPosition(transform()->position() + Vector3{x, y, z});
  entity->Show(cfgId, kActionId, transform(), {this, [this] { _SetImageActive(true); }});
}

// Closes the gap by moving the following heroes up one slot and one place. With A, B and C shown
// in slots 1 to 3, removing 1 puts B in slot 1 at A's place and C in slot 2 at B's, and leaves the
// hidden A in slot 3 for reuse. The shift ends at the first index that is missing.
void UIGroupPreview::RemoveGroupHero(int posIndex) {
  auto gap = _entities.find(posIndex);
  if (gap == _entities.end() || !gap->second->isShow()) return;
  Vector3 place = gap->second->GetPosition();
  gap->second->Hide();
  for (auto next = std::next(gap); next != _entities.end() && next->first == gap->first + 1; gap = next++) {
    std::swap(gap->second, next->second);
    UIPreviewEntity& moved = *gap->second;
    // A hidden entity changes slot but not position, and the free place passes on to the next one
    // shown.
    if (moved.isShow()) moved.SetPosition(std::exchange(place, moved.GetPosition()));
  }
}

void UIGroupPreview::RemoveHeroAppearance(int posIndex, int id) {
  if (const auto found = _entities.find(posIndex); found != _entities.end()) found->second->RemoveAppearance(id);
  _tempEntity = nullptr;
}

}  // namespace vostrel
