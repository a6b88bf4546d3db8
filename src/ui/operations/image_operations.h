#pragma once

// What scripts do to the images, digit sprites, layout groups and other graphics of a window. A colour is a text that
// `GameUtil::HexToColor` reads.

#include <string_view>
#include <variant>

#include "engine/base/delegate.h"
#include "engine/lua/lua_value.h"

namespace vostrel {

class UIBehaviour;

/// A name in the image's own atlas, or a row of the resource table.
using SpriteKey = std::variant<std::string_view, int>;

void Image_SetImage(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, SpriteKey sprite);
void Image_SetImageAndGray(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, SpriteKey sprite,
                           bool isGray, float saturation, float brightness);
void Image_SetImageAndActive(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, SpriteKey sprite);
void Image_SetImageAndBlue(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, int resId, bool isBlue);
void Image_SetFillAmount(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, float fillAmount);
void Image_SetGray(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, bool isGray);
void Image_SetGray(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, float saturation, float brightness);
void Image_SetColor(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, std::string_view hex);
void Image_ResetColor(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName);
/// 0..1. It goes to the child's alpha group, if it has one.
void Image_SetAlpha(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, float alpha);

/// These give a tween's id, or 0 after an error line. The first two add the `UIAutoFillMount` that they need.
int Image_AutoFill4TimeStamp(UIBehaviour& ui, std::string_view uiName, int startTime, int endTime, bool isReverse,
                             Action func);
int Image_AutoFillAmount(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, float from, float to,
                         float time, Action func);
int Image_AutoFillAmountLoop(UIBehaviour& ui, std::string_view uiName, float from, float to, float time);

void RawImage_SetImage(UIBehaviour& ui, std::string_view uiName, int resId);
void RawImage_SetImageAndActive(UIBehaviour& ui, std::string_view uiName, int resId);
void RawImage_SetGray(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, bool isGray);
void RawImage_SetGray(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, std::string_view hex);
void RawImage_SetGray(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, float saturation);
/// Clamped to 0..1. It goes to the child's alpha group, if it has one.
void RawImage_SetAlpha(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, float alpha);
void RawImage_MakeFullScreen(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName);

void UISpriteNums_SetNum(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, int num);
void UIVertLayourGroup_Sort(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName);
void UIHoriLayourGroup_Sort(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName);

void Graph_SetEnable(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, bool enable);
void Graph_SetRayCastTarget(UIBehaviour& ui, std::string_view uiName, bool enable);
/// 0..255.
void Graph_SetAlpha(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, float alpha);
void MeshEffect_SetEnable(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, bool enable);

/// For the child and all below it, inactive or not. Texts take `textColor` unless it is empty, whatever `isGray` is.
void SetGrayMulti(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, bool isGray, float saturation,
                  std::string_view textColor);

}  // namespace vostrel
