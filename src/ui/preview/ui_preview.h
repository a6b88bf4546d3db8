#pragma once

#include <map>
#include <memory>
#include <string_view>

#include "engine/scene/component.h"
#include "ui/preview/ui_preview_entity.h"

namespace vostrel {

class Camera;
class RenderTexture;
class UIRawImage;
struct UIPreviewCfg;

/// A view: a place far out in the world, with a camera whose picture a raw image shows. `UIPreviewMgr` makes them.
class UIPreviewBase : public Component {
 public:
  /// A row of the preview table. Setting it places the camera.
  int previewId() const { return _previewId; }
  void SetPreviewId(int id);
  /// The image's object is active only while the view is shown.
  UIRawImage* renderTarget() const { return _renderTarget.get(); }
  void SetRenderTarget(UIRawImage* img);

  /// Does nothing for a view that has one.
  void CreateCamera();
  /// `Show` follows after a moment, in which the caller can still dress the model.
  virtual void Initialized();
  virtual void Show();
  /// Lets go of the image, the texture and the models.
  virtual void Hide();

  bool isShow = false;
  bool isDestroy = false;
  /// Kept for the scripts.
  Weak<CreateEntityCmd> createCmd;

 protected:
  /// Null when the row is missing, and while the view is hidden.
  const UIPreviewCfg* _PreviewCfg() const { return _previewCfg.get(); }
  void _SetImageActive(bool active) const;

 private:
  void OnUpdate() override;
  void OnDestroy() override;
  void _SetTexture(std::shared_ptr<RenderTexture> texture);

  int _previewId = 0;
  int _delayTimerId = 0;
  Weak<UIRawImage> _renderTarget;
  Weak<Camera> _cam;
  std::shared_ptr<const UIPreviewCfg> _previewCfg;
  std::shared_ptr<RenderTexture> _rt;
};

/// The view of one hero.
class UIPreview final : public UIPreviewBase {
 public:
  static constexpr Color SHADOW_COLOR{0.2f, 0.2f, 0.2f, 0.7f};

  void Initialized() override;
  void Show() override;
  void Hide() override;

  /// Places the camera and the model by another row.
  void SwitchPreviewId(int id);
  void SetAppearanceId(int id) { _viewEntity.SetAppearanceId(id); }
  void RemoveAppearance(int id, bool isSetDef = true) { _viewEntity.RemoveAppearance(id, isSetDef); }
  void PlayAnim(std::string_view aniName, Action callBack) { _viewEntity.PlayAnim(aniName, std::move(callBack)); }
  /// The model's clip decides whether it loops.
  void SetEntityAnim(std::string_view aniName, bool /*isLoop*/) { _viewEntity.PlayAnim(aniName); }
  void PlaySkillAnim(std::string_view skillName) { _viewEntity.PlaySkillAnim(skillName); }
  void PlayFx(int fxId, std::string_view hangNode) { _viewEntity.PlayFx(fxId, hangNode); }
  void SetRotateY(float y, float angle) { _viewEntity.SetRotateY(y, angle); }

  int heroCfgId = 0;

 private:
  void _PlaceModel();
  void _OnModelLoaded();

  UIPreviewEntity _viewEntity;
};

/// The view of several heroes, by position index. Each is set up between `BeginShowHero` and `EndShowHero`.
class UIGroupPreview final : public UIPreviewBase {
 public:
  void Hide() override;

  void BeginShowHero(int posIndex);
  /// Dresses the hero that is being set up, whatever the index.
  void SetHeroAppearanceId(int posIndex, int id);
  /// The position is relative to the view's.
  void EndShowHero(int cfgId, float x, float y, float z);
  /// The heroes behind it move up one place each.
  void RemoveGroupHero(int posIndex);
  void RemoveHeroAppearance(int posIndex, int id);

 private:
  Weak<UIPreviewEntity> _tempEntity;
  std::map<int, std::unique_ptr<UIPreviewEntity>> _entities;
};

}  // namespace vostrel
