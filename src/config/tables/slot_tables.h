/*
 * Rows for the slot machine, its events and its look, followed by those for ranking and scoring.
 * Each manager keys its table by id and adds nothing to the base template. Several columns are
 * nested lists or dictionaries, whose shape can differ from row to row.
 */
#pragma once

// The slot machine and scored events.

#include "config/table.h"

namespace vostrel {

struct SlotCfg {
  int id;
  std::vector<int> slotObj;
  int cost;
  std::vector<int> ensure;
  int notWin;
};
struct SlotCfgMgr : TableById<SlotCfg, "Slot", "L01老虎机逻辑表.xlsx"> {};

struct SlotEventCfg {
  int id;
  int type;
  std::vector<int> eventReword;
  std::vector<int> extraValue;
  std::string titleText;
  std::vector<std::string> logText;
  int logIcon;
  int effect;
  int delayShowTime;
  int blockTime;
  int guideID;
  int guideMark;
};
struct SlotEventCfgMgr : TableById<SlotEventCfg, "SlotEvent", "L21事件表.xlsx"> {};

struct SlotShapeCfg {
  int id;
  int sourceType;
  int num;
  std::string name;
  int icon;
  std::vector<int> picture;
  int bgEft;
  std::vector<int> slotEft;
  std::vector<int> pictureBtn;
  int btnEft;
  // Separate from elementVague, so a key found in one dictionary may be absent from the other.
  CellDict<int, int> element;
  CellDict<int, int> elementVague;
  std::vector<int> progressBar;
};
struct SlotShapeCfgMgr : TableById<SlotShapeCfg, "SlotShape", "L02老虎机外形表.xlsx"> {};

struct EventRankCfg {
  int id;
  int scoreTarget;
  // Inner lists may differ in length: rank[i][j] needs i checked against the outer size and j
  // against the size of rank[i].
  std::vector<std::vector<int>> rank;
  std::vector<int> rankReward;
  std::vector<int> topThree;
  int activeInterface;
};
struct EventRankCfgMgr : TableById<EventRankCfg, "EventRank", "活动-排行表.xlsx"> {};

struct EventScoreCfg {
  int id;
  int eventElementID;
  int scoreIcon;
  std::vector<std::vector<int>> progressBarPhase;
  std::vector<std::string> activeText;
  CellDict<int, int> scoreTask;
  std::vector<std::vector<int>> instructionTask;
  // Has its own length, as scoreReward does; walk the two together only as far as the shorter one.
  std::vector<int> scoreTarget;
  std::vector<int> scoreReward;
  std::vector<int> extraTime;
  std::vector<int> extraContinued;
  std::vector<std::vector<int>> extraStage;
  std::string rewardInterface;
};
struct EventScoreCfgMgr : TableById<EventScoreCfg, "EventScore", "活动-积分表.xlsx"> {};

}  // namespace vostrel
