#pragma once

#include <string_view>

#include "support/folders.h"

namespace vostrel {

/// Gives this process temporary storage folders: a package that holds only the settings, and an empty data folder.
struct TestStorage {
  explicit TestStorage(std::string_view settingsJson = "{}");

  TempFolder package;
  TempFolder data;
};

}  // namespace vostrel
