/*
 * Rows that turn ids into words, pictures and icon scales, each keyed by id through its manager.
 * TextCfg is keyed by text and the others by number. Chinese and English stand side by side in one
 * row, so another language means another column.
 */
#pragma once

// Localised texts, tips and pictures.

#include "config/table.h"

namespace vostrel {

struct TextCfg {
  std::string id;
  std::string desc_cn;
  std::string desc_en;
};
struct TextCfgMgr : TableById<TextCfg, "Text", "文字.xlsx"> {};

struct SystemtipsCfg {
  int id;
  std::string desc_cn;
  std::string desc_en;
  // Nothing here keeps this at or below levelMax. With 10 and 5, no level is both at least 10 and
  // at most 5.
  int levelMin;
  int levelMax;
  std::vector<int> types;
  int showTime;
  std::string title;
  std::string oKStr;
  std::string cancelStr;
  bool autoCancel;
  int priority;
  int weight;
  int isCsFormat;
};
struct SystemtipsCfgMgr : TableById<SystemtipsCfg, "Systemtips", "X系统提示.xlsx"> {};

struct ResourceCfg {
  int id;
  std::string assetPath;
  std::string assetName;
  std::string spriteName;  ///< The sprite in the atlas, or a raw image's texture.
};
struct ResourceCfgMgr : TableById<ResourceCfg, "Resource", "T01图标资源映射表.xlsx"> {};

struct IconSizeCfg {
  int id;
  float scaleBtn01;
};
struct IconSizeCfgMgr : TableById<IconSizeCfg, "IconSize", "T02图标缩放表.xlsx"> {};

struct BannerPreviewCfg {
  int id;
  int banner;
  int frontEffects;
};
struct BannerPreviewCfgMgr : TableById<BannerPreviewCfg, "BannerPreview", "S03商店商品样式表.xlsx"> {};

}  // namespace vostrel
