#include "ui/operations/image_operations.h"

#include <typeinfo>
#include <utility>

#include "core/log/log.h"
#include "core/pools/list_pool.h"
#include "core/text/game_util.h"
#include "engine/canvas/masks.h"
#include "engine/canvas/mesh_effect.h"
#include "engine/canvas/text/game_text.h"
#include "engine/loop/tween.h"
#include "ui/operations/child_lookup.h"
#include "ui/widgets/image_fills.h"
#include "ui/widgets/ui_atlas_mgr.h"
#include "ui/widgets/ui_image.h"
#include "ui/widgets/ui_layout_group.h"
#include "ui/widgets/ui_raw_image.h"
#include "ui/widgets/ui_sprite_numbers.h"
#include "ui/windows/ui_mgr.h"

namespace vostrel {
namespace {

/// Gives the image that it has set, or null.
UIImage* SetSprite(UIBehaviour& ui, std::string_view uiName, std::string_view funName, SpriteKey sprite) {
  auto* image = CheckComponent<UIImage>(ui, uiName, funName);
  if (!image) return nullptr;
  if (const auto* name = std::get_if<std::string_view>(&sprite)) {
    image->SetSpriteName(*name);
  } else if (UIAtlasMgr* atlases = UIMgr::uiAtlasMgr()) {
    atlases->SetSpriteByResourceCfg(*image, std::get<int>(sprite));
  }
  return image;
}

UIRawImage* SetTexture(UIBehaviour& ui, std::string_view uiName, int resId) {
  auto* image = CheckComponent<UIRawImage>(ui, uiName, "RawImage_SetImage");
  if (image) image->SetImageNow(resId);
  return image;
}

void SetRawGray(UIBehaviour& ui, std::string_view funName, std::string_view uiName, bool isGray, std::string_view hex,
                float saturation) {
  if (auto* image = CheckComponent<UIRawImage>(ui, uiName, funName)) image->SetGray(isGray, hex, saturation);
}

template <class Widget>
void SetAlpha(UIBehaviour& ui, std::string_view uiName, std::string_view funName, float alpha) {
  const Transform* child = CheckChild(ui, uiName, funName);
  if (!child) return;
  if (auto* group = child->object()->GetComponent<AlphaGroup>()) {
    group->SetAlpha(alpha);
  } else if (auto* widget = CheckComponent<Widget>(ui, uiName, funName)) {
    widget->SetAlpha(alpha);
  }
}

}  // namespace

void Image_SetImage(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, SpriteKey sprite) {
  SetSprite(ui, uiName, funName, sprite);
}

void Image_SetImageAndGray(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, SpriteKey sprite,
                           bool isGray, float saturation, float brightness) {
  if (UIImage* image = SetSprite(ui, uiName, funName, sprite)) {
    image->SetGray(isGray, saturation, brightness);
  }
}

void Image_SetImageAndActive(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, SpriteKey sprite) {
  // A resource id reports as the plain setter does.
  const std::string_view reportAs = std::holds_alternative<int>(sprite) ? "Image_SetImage" : funName.text;
  if (UIImage* image = SetSprite(ui, uiName, reportAs, sprite)) image->object()->SetActive(true);
}

void Image_SetImageAndBlue(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, int resId, bool isBlue) {
  if (UIImage* image = SetSprite(ui, uiName, funName, resId)) image->SetBlue(isBlue);
}

void Image_SetFillAmount(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, float fillAmount) {
  if (auto* image = CheckComponent<UIImage>(ui, uiName, funName)) image->SetFillAmount(fillAmount);
}

void Image_SetGray(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, bool isGray) {
  if (auto* image = CheckComponent<UIImage>(ui, uiName, funName)) image->SetGray(isGray);
}

void Image_SetGray(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, float saturation,
                   float brightness) {
  if (auto* image = CheckComponent<UIImage>(ui, uiName, funName)) image->SetGray(true, saturation, brightness);
}

void Image_SetColor(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, std::string_view hex) {
  if (auto* image = CheckComponent<UIImage>(ui, uiName, funName)) image->SetColor(hex);
}

void Image_ResetColor(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName) {
  if (auto* image = CheckComponent<UIImage>(ui, uiName, funName)) image->ResetColor();
}

void Image_SetAlpha(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, float alpha) {
  SetAlpha<UIImage>(ui, uiName, funName, alpha);
}

int Image_AutoFill4TimeStamp(UIBehaviour& ui, std::string_view uiName, int startTime, int endTime, bool isReverse,
                             Action func) {
  auto* fill = EnsureComponent<UIAutoFillMount>(ui, uiName, "Image_AutoFillAmount");
  return fill ? fill->BeginAutoFill(startTime, endTime, isReverse, std::move(func)) : 0;
}

int Image_AutoFillAmount(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, float from, float to,
                         float time, Action func) {
  auto* fill = EnsureComponent<UIAutoFillMount>(ui, uiName, funName);
  return fill ? fill->AutoFillAmount(from, to, time, std::move(func)) : 0;
}

int Image_AutoFillAmountLoop(UIBehaviour& ui, std::string_view uiName, float from, float to, float time) {
  Image* image = CheckComponent<UIImage>(ui, uiName, "Image_AutoFillAmount");
  if (!image) return 0;
  if (image->type() != ImageType::Filled) {
    Log::Err<UIBehaviour>("UIBehaviour[{0}].Image_AutoFillAmount error, image type mast Image.Type.Filled! ",
                          ui.uiName());
    return 0;
  }
  image->SetFillAmount(from);
  return Tween::To<&Image::fillAmount, &Image::SetFillAmount>(image, to, time).SetLoop(TweenLoop::PingPong).id();
}

void RawImage_SetImage(UIBehaviour& ui, std::string_view uiName, int resId) { SetTexture(ui, uiName, resId); }

void RawImage_SetImageAndActive(UIBehaviour& ui, std::string_view uiName, int resId) {
  if (UIRawImage* image = SetTexture(ui, uiName, resId)) image->object()->SetActive(true);
}

void RawImage_SetGray(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, bool isGray) {
  SetRawGray(ui, funName, uiName, isGray, {}, 0);
}

void RawImage_SetGray(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, std::string_view hex) {
  SetRawGray(ui, funName, uiName, true, hex, 0);
}

void RawImage_SetGray(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, float saturation) {
  SetRawGray(ui, funName, uiName, true, {}, saturation);
}

void RawImage_SetAlpha(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, float alpha) {
  SetAlpha<UIRawImage>(ui, uiName, funName, Clamp01(alpha));
}

void RawImage_MakeFullScreen(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName) {
  if (auto* image = CheckComponent<UIRawImage>(ui, uiName, funName)) image->MakeFullScreen();
}

void UISpriteNums_SetNum(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, int num) {
  if (auto* numbers = CheckComponent<UISpriteNumbers>(ui, uiName, funName)) numbers->SetNumber(num);
}

void UIVertLayourGroup_Sort(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName) {
  if (auto* group = CheckComponent<UIVerticalLayoutGroup>(ui, uiName, funName)) group->Sort();
}

void UIHoriLayourGroup_Sort(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName) {
  if (auto* group = CheckComponent<UIHorizontalLayoutGroup>(ui, uiName, funName)) group->Sort();
}

void Graph_SetEnable(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, bool enable) {
  if (auto* graphic = CheckComponent<Graphic>(ui, uiName, funName)) graphic->SetEnabled(enable);
}

void Graph_SetRayCastTarget(UIBehaviour& ui, std::string_view uiName, bool enable) {
  if (auto* graphic = CheckComponent<Graphic>(ui, uiName, "Graph_SetRayCast")) graphic->SetRaycastTarget(enable);
}

void Graph_SetAlpha(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, float alpha) {
  if (auto* graphic = CheckComponent<Graphic>(ui, uiName, funName)) {
    graphic->SetColor(graphic->color().WithAlpha(alpha / 255));
  }
}

void MeshEffect_SetEnable(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, bool enable) {
  if (auto* effect = CheckComponent<MeshEffect>(ui, uiName, funName)) effect->SetEnabled(enable);
}

void SetGrayMulti(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, bool isGray, float saturation,
                  std::string_view textColor) {
  const Transform* child = CheckChild(ui, uiName, funName);
  if (!child) return;
  // Read first, so that a malformed colour changes nothing.
  const Color color = GameUtil::HexToColor(textColor);
  PooledList<Graphic*> graphics;
  child->object()->AppendComponentsInChildren<Graphic>(graphics, Inactive::Include);
  for (Graphic* graphic : graphics) {
    if (typeid(*graphic) == typeid(UIImage)) {
      static_cast<UIImage*>(graphic)->SetGray(isGray, saturation);
    } else if (typeid(*graphic) == typeid(UIRawImage)) {
      static_cast<UIRawImage*>(graphic)->SetGray(isGray, {}, saturation);
    } else if (auto* text = dynamic_cast<GameText*>(graphic); text && !textColor.empty()) {
      text->SetColor(color);
    }
  }
}

}  // namespace vostrel
