/*
 * Dims what lies behind a window with one black image that passes from window to window. Create
 * parks a new mask in the UI pool. SetMask puts it under a main window and records who holds it,
 * and Reuse sends it back to the pool and forgets the holder. A click hides the holder and then
 * runs the callback that came with SetMask.
 */
#include "ui/windows/ui_black_mask.h"

#include "core/log/log.h"
#include "engine/canvas/graphic.h"
#include "engine/loop/tween.h"
#include "ui/windows/ui_base.h"
#include "ui/windows/ui_dbase.h"
#include "ui/windows/ui_mgr.h"
#include "ui/windows/window_hooks.h"

namespace vostrel {
namespace {

constexpr Vector2 kOverlap{50, 50};
constexpr float kFadeFrom = 0.1f;
constexpr float kFadeSeconds = 0.4f;

Color Black(float alpha) { return {0, 0, 0, alpha}; }

}  // namespace

UIBlackMask& UIBlackMask::Create() {
  SceneObject* object = SceneObject::CreateRect("_Mask", UIMgr::uiPool());
  object->SetActive(false);
  object->SetLayer(UIDef::ActiveUILayer());
  UIBlackMask& mask = *object->AddComponent<UIBlackMask>();
  mask._image = WindowHooks::Get().addMaskImage(*object);
  if (const RectTransform* view = UIMgr::uiView()) mask.SetUIView(*view);
  return mask;
}

void UIBlackMask::SetUIView(const RectTransform& view) { rectTransform()->SetSizeDelta(view.rect().size() + kOverlap); }

void UIBlackMask::SetMask(UIBase& ui, const UIMaskInfo& info, bool isIndependent, bool isPlaAnim,
                          Action closeCallBack) {
  // The refusal comes before any field is written, so the mask stays with its present holder.
  if (!ui.isMainUI()) return Log::Err<UIBlackMask>("set mask fail, UI[{0}] is not root UI", ui.uiName());
  _uiName = ui.uiName();
  _isClose = info.isClose;
  _isIndependent = isIndependent;
  _closeCallBack = std::move(closeCallBack);
  if (_image) {
    _image->SetRaycastTarget(!info.isThrough);
    _SetAlpha(info.alpha, isPlaAnim);
  }
  transform()->SetLocalScale(Vector3::kOne);
  transform()->SetParent(ui.transform(), Keep::LocalValues);
  // A temporarily hidden window keeps the mask at its own position; otherwise the mask goes to the
  // world origin, wherever the window stands.
  transform()->SetPosition(ui.IsTemporaryHide() ? ui.transform()->position() : Vector3{});
  transform()->SetAsFirstSibling();
  SetVisible(true);
}

void UIBlackMask::_SetAlpha(float alpha, bool isPlaAnim) {
  // An earlier fade would go on writing its own colour over the new one.
  Tween::Cancel(_fadeId);
  // An alpha of 0.7 starts at 0.1 and climbs for 0.4 seconds, while 0.05 lies below the starting
  // value and is set at once.
  const bool fades = isPlaAnim && alpha >= kFadeFrom;
  _image->SetColor(Black(fades ? kFadeFrom : alpha));
  if (fades) _fadeId = Tween::To<&Graphic::color, &Graphic::SetColor>(_image.get(), Black(alpha), kFadeSeconds).id();
}

void UIBlackMask::Reuse() {
  Tween::Cancel(_fadeId);
  _uiName.clear();
  _closeCallBack = nullptr;
  SetVisible(false);
  transform()->SetParent(UIMgr::uiPool(), Keep::LocalValues);
}

bool UIBlackMask::IsUIHoldMe(const UIBase& ui) const { return _uiName == ui.uiName(); }

void UIBlackMask::OnPointerClick(const PointerEvent&) {
  if (!_isClose) return;
  // The hide hands the mask to the next window.
  const Action closeCallBack = _closeCallBack;
  // Reuse clears _uiName and SetMask overwrites it, so the hide gets a copy of the name.
  UIMgr::HideUIByLua(std::string(_uiName), false);
  closeCallBack();
}

}  // namespace vostrel
