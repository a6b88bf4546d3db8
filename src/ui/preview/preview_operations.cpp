/*
 * Carries a window's requests to the model preview behind a raw image. The hero and appearance
 * operations resolve a child name to its UIRawImage, and that image tells UIPreviewMgr which
 * preview is meant. Drags and clicks go through a UIModelDrag on the child that takes the pointer,
 * which may be another object than the image. When a lookup fails, the request is dropped.
 */
#include "ui/preview/preview_operations.h"

#include <utility>

#include "core/log/log.h"
#include "ui/operations/child_lookup.h"
#include "ui/preview/ui_model_drag.h"
#include "ui/preview/ui_preview_mgr.h"
#include "ui/widgets/ui_raw_image.h"

namespace vostrel {
namespace {

// Drag and click share the one widget of a child, so switching on the second keeps the first. A
// null `img` leaves the widget the image it already has.
UIModelDrag* EnsureModelDrag(UIBehaviour& ui, std::string_view uiName, UIRawImage* img) {
  const Transform* child = ui.FindChildUI(uiName);
  if (!child) {
    Log::Warn("UIBehaviour[{0}].OpenModelDrag error, child ui[{1}] not found!", ui.uiName(), uiName);
    return nullptr;
  }
  auto* drag = child->object()->GetOrAddComponent<UIModelDrag>();
  // The widget finds an image on its own object by itself, and then makes it take the pointer.
  if (img && img->object() != child->object()) drag->SetModelImage(img);
  return drag;
}

}  // namespace

// Null also when the manager itself gives no preview.
UIPreview* ShowHero(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, int previewId, int heroCfgId) {
  auto* img = CheckComponent<UIRawImage>(ui, uiName, funName);
  return img ? UIPreviewMgr::ShowHero(*img, previewId, heroCfgId) : nullptr;
}

void HideHero(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName) {
  if (auto* img = CheckComponent<UIRawImage>(ui, uiName, funName)) UIPreviewMgr::HideHero(*img);
}

// Without the image `callBack` is dropped and does not run.
void PlayHeroAnim(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, std::string_view aniName,
                  Action callBack) {
  if (auto* img = CheckComponent<UIRawImage>(ui, uiName, funName)) {
    UIPreviewMgr::PlayAnim(*img, aniName, std::move(callBack));
  }
}

void PlayHeroSkillAnim(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, std::string_view skillName) {
  if (auto* img = CheckComponent<UIRawImage>(ui, uiName, funName)) {
    UIPreviewMgr::PlaySkillAnim(*img, skillName);
  }
}

void PlayHeroFx(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, int fxId, std::string_view hangNode) {
  if (auto* img = CheckComponent<UIRawImage>(ui, uiName, funName)) UIPreviewMgr::PlayFx(*img, fxId, hangNode);
}

void SwitchAppearance(UIBehaviour& ui, std::string_view uiName, int id) {
  if (auto* img = CheckComponent<UIRawImage>(ui, uiName, "SwitchAppearanceId"))
    UIPreviewMgr::SwitchAppearance(*img, id);
}

void RemoveAppearance(UIBehaviour& ui, std::string_view uiName, int id, bool isSetDef) {
  if (auto* img = CheckComponent<UIRawImage>(ui, uiName, "SwitchAppearanceId")) {
    UIPreviewMgr::RemoveAppearance(*img, id, isSetDef);
  }
}

void OpenModelDrag(UIBehaviour& ui, std::string_view uiName, UIRawImage* img) {
  if (UIModelDrag* drag = EnsureModelDrag(ui, uiName, img)) drag->SetDragState(true);
}

// Each call replaces the animation and the callback of the one before. The drag switch stays as it
// was, so a child can both turn the model and play on a click.
void OpenModelPreviewAni(UIBehaviour& ui, std::string_view uiName, std::string_view aniName, Action callBack,
                         UIRawImage* img) {
  UIModelDrag* drag = EnsureModelDrag(ui, uiName, img);
  if (!drag) return;
  drag->SetClickState(true);
  drag->SetAniParameter(aniName, std::move(callBack));
}

// `uiName` names the image and `dragUIName` the child under the pointer. The image is resolved
// first, so a missing one leaves the pointer child without a widget.
void SpinModelWithDrag(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, std::string_view dragUIName) {
  if (auto* img = CheckComponent<UIRawImage>(ui, uiName, funName)) OpenModelDrag(ui, dragUIName, img);
}

void PlayModelPreviewAni(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, std::string_view dragUIName,
                         std::string_view aniName, Action callBack) {
  // As with the drag, nothing changes on the pointer child unless the image exists.
  if (auto* img = CheckComponent<UIRawImage>(ui, uiName, funName)) {
    OpenModelPreviewAni(ui, dragUIName, aniName, std::move(callBack), img);
  }
}

}  // namespace vostrel
