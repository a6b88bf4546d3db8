/*
 * Five small tables of plain rows, each reached by id through its manager. The id is a number in
 * four of them and text in GlobalConfigCfg.
 */
#pragma once

// Game settings, servers, GM commands and random names.

#include "config/table.h"

namespace vostrel {

struct GameSetCfg {
  int id;             ///< 1: sound volume; 2: music volume.
  std::string field;  ///< Key of the stored preference.
  float defVal;
};
struct GameSetCfgMgr : TableById<GameSetCfg, "GameSet", "设置表.xlsx"> {};

struct ServersCfg {
  int id;
  std::string name;
  std::string iP;
  // Wider than a port number: the int can hold 70000, while TCP and UDP ports end at 65535.
  int port;
};
struct ServersCfgMgr : TableById<ServersCfg, "Servers", "Servers.xlsx"> {};

struct GmCfg {
  int id;
  std::string type;
  std::string name;
  std::string argsDesc;
};
struct GmCfgMgr : TableById<GmCfg, "Gm", "GM.xlsx"> {};

struct RandomNameCfg {
  int id;
  std::string desc_cn;
  std::string desc_en;
};
struct RandomNameCfgMgr : TableById<RandomNameCfg, "RandomName", "随机名字.xlsx"> {};

// One row shape serves values of several kinds. Nothing in it marks which column is filled, so the
// reader must know which one belongs to the id it asks for.
struct GlobalConfigCfg {
  std::string id;
  std::string data;
  int intData;
  float floatData;
  std::vector<int> intArryData;
  std::vector<std::string> stringArryData;
  CellDict<int, int> mapData;
  std::vector<std::vector<int>> twoDimensionalArray;
};
struct GlobalConfigCfgMgr : TableById<GlobalConfigCfg, "GlobalConfig", "G全局配置表.xlsx"> {};

}  // namespace vostrel
