#pragma once

#include <string>
#include <string_view>

#include "engine/loop/routine.h"
#include "res/load/text_operation.h"

namespace vostrel {

/// Reads data files by the names that they have in the source tree, and talks to the resource server.
class ResHelper {
 public:
  /// The start-up's resource stage: `ResMonitor::InitEnv`, which also says where logs are uploaded to.
  static Routine InitRes();
  /// Starts the upload of the newest log file, named for the time and for `why`. The outcome is a log line.
  static void UploadRecentLog(std::string_view why);
  static void UpLoadLog(std::string_view logName, const std::string& logPath);

  /// The descrambled data file of a path, which may be empty, and a name without extension.
  [[nodiscard]] static TextOperation& LoadTextBytes(std::string_view astPath, std::string_view astName);
  /// The same for a name that carries its extension.
  [[nodiscard]] static TextOperation& LoadTextBytesBySuffix(std::string_view astPath, std::string_view astName,
                                                            std::string_view suffix);
};

}  // namespace vostrel
