#pragma once

#include <string>

#include "pack/content_report.h"

namespace vostrel {

/// Reads the action-set files and the AI file that the battle settings name, as the client will, and follows what
/// their ids name in the tables. An action or node type that the client does not know, a property of another type
/// than its action reads, an id that names no row, an AI tree nested past its limit, and a skill whose traps or
/// projectiles lead back to it are errors, each at its line and column.
void CheckBattleFiles(const std::string& source, ContentReport& report);

}  // namespace vostrel
