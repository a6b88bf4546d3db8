#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vostrel {

/// Plain-text log files, one for each day, named PREFIX_YYYY-MM-DD.xlog. Every call is safe on any thread.
class LogFiles {
 public:
  enum class Severity { Information, Warning, Error, Fatal };

  /// Makes the folder if it is missing. Throws when the file cannot be opened.
  static void Open(const std::string& folder, const std::string& prefix);
  /// Lines below `severity` are dropped from now on.
  static void SetLowestSeverity(Severity severity);
  /// Lines from `lowest` up also go to the standard error stream, even while no file is open; none without it. The
  /// file's path goes there too, as it opens.
  static void SetEcho(std::optional<Severity> lowest);
  /// What would go to the standard error stream waits from here until `ReleaseEcho`, which writes it, or with `show`
  /// false drops it.
  static void HoldEcho();
  static void ReleaseEcho(bool show);

  /// Errors reach the file at once; other lines may wait for `Flush`. Ignored while no file is open.
  static void Write(Severity severity, std::string_view tag, std::string_view text);
  static void Flush();
  static void Close();
};

}  // namespace vostrel
