/*
 * Each row struct holds plain data, and the empty manager below it binds that row to a table name,
 * a workbook and its lookup keys through template arguments. The rows check nothing themselves, so
 * code that reads them must handle empty lists and unexpected numbers.
 */
#pragma once

// The beginners' guide, triggers and help texts.

#include "config/table.h"

namespace vostrel {

struct GuideCfg {
  int id;
  int groupId;
  int delayTime;
  std::vector<std::string> bindUI;
  // The type does not fix how many floats there are, so check the size before reading by index.
  std::vector<float> tapRange;
  std::vector<float> offset;
  int effect;
  std::vector<float> effectOffset;
  float effectRotation;
  int lightType;
  std::vector<float> lightSize;
  std::vector<std::string> talk;
  std::vector<float> dialogPos;
  bool showNext;
  int popUp;
  int blackMask;
  int fadeTime;
  int completeType;
  int groupCompleteID;
};
// ByGroupId is a second key beside the id, so steps can be reached from their group.
struct GuideCfgMgr : Table<GuideCfg, "Guide", "X新手引导表.xlsx", ById, ByGroupId> {};

struct GuideTriggerCfg {
  int id;
  int type;
  int intVal;
  std::string strVal;
  // A second set of type, number and text; the manager's ByType key names only the first.
  int type2;
  int intVal2;
  std::string strVal2;
  int afterGuideID;
};
struct GuideTriggerCfgMgr : Table<GuideTriggerCfg, "GuideTrigger", "X新手引导触发表.xlsx", ById, ByType> {};

struct TriggerCfg {
  int id;
  int triggerType;
  int triggerVal;
  int type;
  int val;
};
struct TriggerCfgMgr : Table<TriggerCfg, "Trigger", "触发表.xlsx", ById, ByTriggerType> {};

struct FunctionUnlockCfg {
  int id;
  int ifUnlock;
  int unlockType;
  int value;
  std::vector<std::string> ui;
  int notLockedTips;
  int unlockStyle;
};
struct FunctionUnlockCfgMgr : TableById<FunctionUnlockCfg, "FunctionUnlock", "功能解锁表.xlsx"> {};

struct HelpCfg {
  int id;
  std::string title;
  std::string content;
};
struct HelpCfgMgr : TableById<HelpCfg, "Help", "Help.xlsx"> {};

}  // namespace vostrel
