#pragma once

#include <span>

#include "config/conf_table.h"

namespace vostrel {

/// The kinds of reader that a table can be meant for. Loading does not tell them apart.
enum class ConfUseType { Lua = 1, Cs, Fix };

/// Every table of the game. A new table must be added to the list in new_conf_map.cpp.
class NewConfMap {
 public:
  static std::span<ConfTable> tables();
  /// The table with this id, or null after an error line.
  static ConfTable* GetCfgMgrType(int cfgId);
  /// The same for an id that must be listed; throws when it is not.
  static ConfTable& Require(int cfgId);
};

}  // namespace vostrel
