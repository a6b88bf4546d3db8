#pragma once

#include <string>
#include <string_view>

#include "engine/base/delegate.h"
#include "res/text_operation.h"

namespace vostrel {

/// Maps a requested path and name to the ones to load. The last two arrive as copies of the first two.
using RelocateResHook =
    Delegate<void(std::string_view orgPath, std::string_view orgName, std::string& rtPath, std::string& rtName)>;

/// The service through which resources are loaded. Main thread only.
class ResMgr {
 public:
  /// Reads a file of the resource tree by its stored name: the cache folder's copy, or else the package's.
  [[nodiscard]] static TextOperation& LoadTextBytes(std::string_view astPath, std::string_view astName, bool isDecrpty);
  /// The same, with a built-in resource in place of the package's copy.
  [[nodiscard]] static TextOperation& LoadResourcesTextBytes(std::string_view astPath, std::string_view astName,
                                                             bool isDecrpty);

  static void SetResRelocateHook(RelocateResHook hook);
  static void GetRunTimeRes(std::string_view orgPath, std::string_view orgName, std::string& rtPath,
                            std::string& rtName);

  /// Runs a fresh operation, and finishes it at once unless it waits for the engine.
  static void ExecuteLoadOp(LoadOperation& op);
};

}  // namespace vostrel
