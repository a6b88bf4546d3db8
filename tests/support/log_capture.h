#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vostrel {

/// Collects the log's lines, from every thread, for as long as it lives. One at a time.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> lines() const;
  /// The error and exception lines.
  std::vector<std::string> errors() const;
  /// How many lines hold the text.
  int Count(std::string_view text) const;
  void Clear();
};

/// The whole lines of a log's text, each without its last line feed: what follows the last line feed is no line yet.
/// A line that begins with four spaces goes on the one before it, as a line's own line feed is written, so each is
/// one line of the log with all of its text.
std::vector<std::string> WholeLines(std::string_view text);

}  // namespace vostrel
