#pragma once

#include <span>

#include "config/conf_table.h"

namespace vostrel {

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
