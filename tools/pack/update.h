#pragma once

#include <string>
#include <vector>

#include "res/formats/update_list.h"

namespace vostrel {

/// What an update holds.
struct UpdateSummary {
  /// By their names in the package; none for a forced update.
  std::vector<std::string> changedFiles;
  ResListInfo entry;
};

/// Writes into `folder` an archive of the data files and bundles that the package `newer` adds to `older` or changes,
/// and enters it in the update list there. With `force` there is no archive: the entry demands the new package.
/// Throws, naming the file at fault, and then leaves the list as it was.
UpdateSummary PackUpdate(const std::string& older, const std::string& newer, const std::string& folder,
                         bool force = false);

}  // namespace vostrel
