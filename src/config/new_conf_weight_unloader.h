#pragma once

#include <cstddef>
#include <string_view>

namespace vostrel {

/// A table's standing among those that could be unloaded.
struct NewConfWeightData {
  int cfgId = 0;
  bool IsDelete = false;
  float SortValue = 0;
};

/// Watches the memory that the tables take: warns of large files, and now and then unloads those tables in the mode
/// `Weight` whose size and use together pass a limit.
class NewConfWeightUnloader {
 public:
  /// No pass enforces this; only the score unloads a table.
  static constexpr int MAX_CONF_CACHE_COUNT = 100;

  /// Logs an error for a file above 2 MiB.
  static void CheckSize(std::string_view cfgPath, size_t size);
  /// Records a table's size, the first time only.
  static void UpdateConfSizeFactor(int cfgId, size_t size);
  /// Counts one use.
  static void UpdateConfUsedFactor(int cfgId);
  /// The recorded size, or 0 after an error line.
  static size_t GetConfSizeNum(int cfgId);

  /// Called every frame with the real seconds since the start; makes a pass every five minutes.
  static void Update(double now);
};

}  // namespace vostrel
