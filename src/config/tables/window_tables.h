#pragma once

// Windows: their templates, the placement of child windows, their effects and previews, and the menus.

#include "config/table.h"

namespace vostrel {

struct UICfg {
  std::string assetName;
  std::string assetPath;  ///< Where the template lies.
  std::string layer;      ///< A UILayerType name.
  int isPreload;
  int destroyType;  ///< A UIDestroyType.
  std::vector<int> uIStep;
  int isCloseCamera;    ///< 1: the main camera is off while the window shows.
  std::string openAni;  ///< Animation group; empty for none.
  std::string closeAni;
  int openAudio;  ///< Sound id.
  int closeAudio;
  std::vector<int> flags;
  int eventType;          ///< How the raycaster answers pointer events.
  std::vector<int> mask;  ///< Alpha (0-255), clicks pass through, a click closes; any other count means no mask.
};
struct UICfgMgr : Table<UICfg, "UI", "UI.xlsx", ByAssetName, ByIsPreload> {};

struct UIMiscCfg {
  std::string name;      ///< The child window's object name.
  int overrrideSorting;  ///< 1: siblingIndex is not applied.
  int sortingOrder;
  int siblingIndex;  ///< 10000: not applied.
  int eventType;
};
struct UIMiscCfgMgr : Table<UIMiscCfg, "UIMisc", "UIMisc.xlsx", ByName> {};

struct UIFxCfg {
  int id;
  std::string assetPath;
  std::string assetName;
  float delayTime;  ///< Seconds.
  float time;       ///< Seconds; 0 or less loops.
  Vector3 scale;
  int audioId;     ///< Sound id.
  int isSyncLoad;  ///< 1: loads synchronously.
  int siblingIndex;
  int addSortingOrder;
  int isNotPlayLowerLv;  ///< 1: never played.
  Vector3 offset;
  CellDict<std::string, std::string> bindUIs;  ///< Window name to child name.
};
struct UIFxCfgMgr : TableById<UIFxCfg, "UIFx", "UIFFx.xlsx"> {};

struct UIPreviewCfg {
  int id;
  Vector3 camDir;  ///< Euler degrees.
  Vector3 camPos;
  float camViewSize;  ///< Field of view.
  Vector3 pos;
  Vector3 dir;  ///< Euler degrees.
};
struct UIPreviewCfgMgr : TableById<UIPreviewCfg, "UIPreview", "UIPreview.xlsx"> {};

struct UIControllerCfg {
  int id;
  std::string name;
  int icon;
  std::string uiName;
  std::vector<int> args;
  int priority;
  int keepAuto;
};
struct UIControllerCfgMgr : TableById<UIControllerCfg, "UIController", "UIController.xlsx"> {};

struct UIHomeMenuCfg {
  int id;
  int jump;
  int functionUnlockID;
  int redDot;
};
struct UIHomeMenuCfgMgr : TableById<UIHomeMenuCfg, "UIHomeMenu", "UIHomeMenu.xlsx"> {};

}  // namespace vostrel
