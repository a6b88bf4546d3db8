#pragma once

#include <string_view>

#include "engine/base/delegate.h"

namespace vostrel {

class UIGroupPreview;
class UIPreview;
class UIRawImage;

/// Gives each raw image that shows models a view, and parks hidden views for reuse. Views go with the scene in which
/// they were made. An operation on an image without a view, or with one of the other kind, does nothing.
class UIPreviewMgr {
 public:
  /// Null for an image that has a view of the other kind.
  static UIPreview* ShowHero(UIRawImage& img, int previewId, int heroId);
  static UIGroupPreview* BeginShowGroup(UIRawImage& img, int previewId);
  /// For both kinds.
  static void HideHero(const UIRawImage& img);
  /// Parks the views whose images have been destroyed.
  static void ReleaseOrphans();

  static void RotateModel(const UIRawImage& img, float y, float angle);
  static void SwitchPreviewId(const UIRawImage& img, int previewId);
  static void SwitchAppearance(const UIRawImage& img, int appearanceId);
  static void RemoveAppearance(const UIRawImage& img, int appearanceId, bool isSetDef = true);
  static void PlayAnim(const UIRawImage& img, std::string_view aniName, Action callBack);
  static void SetEntityAnim(const UIRawImage& img, std::string_view aniName, bool isLoop);
  static void PlaySkillAnim(const UIRawImage& img, std::string_view skillName);
  static void PlayFx(const UIRawImage& img, int fxId, std::string_view hangNode);

  static void SwitchGroupAppearance(const UIRawImage& img, int posIndex, int appearanceId);
  static void RemoveGroupAppearance(const UIRawImage& img, int posIndex, int appearanceId);
  static void RemoveGroupHero(const UIRawImage& img, int posIndex);
};

}  // namespace vostrel
