#pragma once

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
  /// Whether lines also go to the standard error stream, even while no file is open.
  static void SetEcho(bool echo);

  /// Errors reach the file at once; other lines may wait for `Flush`. Ignored while no file is open.
  static void Write(Severity severity, std::string_view tag, std::string_view text);
  static void Flush();
  static void Close();
};

}  // namespace vostrel
