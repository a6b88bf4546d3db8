#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vostrel {

/// Plain-text log files, one for each day, named PREFIX_YYYY-MM-DD.xlog. Every call is safe on any thread.
///
/// A file is only ever a plain file of the folder: a link, a FIFO, a device or a folder where it belongs is moved
/// aside to "<name>.aside", which a line of the new file says, and is never opened. A file stops at `kMostBytes`,
/// with a line that says so. A line's own line feeds go on in lines indented by four spaces, and its tabs stay; any
/// other control character or a byte that is not UTF-8 is written as an escape, as `\r` or `\x1b`. So no text can
/// begin a line of its own: only the log's own lines begin at the margin.
class LogFiles {
 public:
  enum class Severity { Information, Warning, Error, Fatal };

  static constexpr uint64_t kMostBytes = uint64_t{32} << 20;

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
