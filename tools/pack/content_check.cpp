/*
 * Runs the settings, table, battle, script and asset checks in turn, all adding to one report, so
 * that their findings come back together.
 */
#include "pack/content_check.h"

#include "pack/asset_check.h"
#include "pack/battle_check.h"
#include "pack/script_check.h"
#include "pack/table_check.h"

namespace vostrel {

ContentReport CheckContent(const std::string& source, const Package& package) {
  ContentReport report;
  CheckSettings(source, report);
  CheckTables(source, report);
  CheckBattleFiles(source, report);
  CheckScripts(source, report);
  CheckAssets(source, package, report);
  return report;
}

}  // namespace vostrel
