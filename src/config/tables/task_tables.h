/*
 * Six independent tables of plain rows, each keyed by id through its manager. Moments are stored
 * as text and durations as numbers, so combining the two takes a parsing step first.
 */
#pragma once

// Tasks, schedules, activities, adverts, sign-in and system mail.

#include "config/table.h"

namespace vostrel {

struct TaskCfg {
  int id;
  int taskType;
  int sort;
  int icon;
  std::string desc;
  int condition1;
  int needNum1;
  std::vector<int> data1;
  int taskReward;
  int goTo;
  int taskSchedule;
};
struct TaskCfgMgr : TableById<TaskCfg, "Task", "R任务表.xlsx"> {};

struct ScheduleCfg {
  int id;
  int type;
  int interval;
  // Text, unlike the numeric interval above, so it must be parsed before the interval can be added
  // to it.
  std::string initTime;
};
struct ScheduleCfgMgr : TableById<ScheduleCfg, "Schedule", "G全局刷新时间.xlsx"> {};

struct ActivityCfg {
  int id;
  int type;
  int order;
  int icon;
  std::string startTime;
  std::string overTime;
  // A plain int, like eventRankID: the compiler cannot tell whether a row with that id exists, so
  // a lookup must allow for none.
  int eventScoreID;
  int eventRankID;
  int titleIcon;
  int activeInterface;
  int animationInterface;
};
struct ActivityCfgMgr : TableById<ActivityCfg, "Activity", "H活动表.xlsx"> {};

struct AdvertCfg {
  int id;
  int type;
  std::vector<int> val;
  int limit;
  int schedule;
  int aDIcon;
  std::string aDText;
};
struct AdvertCfgMgr : TableById<AdvertCfg, "Advert", "G广告表.xlsx"> {};

struct SignInCfg {
  int id;
  int type;
  CellDict<int, int> data;
  std::vector<int> icon;
};
struct SignInCfgMgr : TableById<SignInCfg, "SignIn", "Q签到表.xlsx"> {};

struct SystemMailCfg {
  int id;
  std::string mailTitle;
  std::string mailText;
  std::string mailSender;
  // A float, so part of a unit can be given: 0.5 is kept, where an int would cut it to 0.
  float retentionTime;
  int rewardId;
};
struct SystemMailCfgMgr : TableById<SystemMailCfg, "SystemMail", "Y邮件表.xlsx"> {};

}  // namespace vostrel
