#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/base/engine_log.h"

namespace vostrel {

/// Keeps a flood of one kind of line out of the log. A line's kind is where it comes from: the tag and format of a
/// formatted call, whatever its values, and the text of any other line, or of a call with a script's words in it. Of
/// each kind the first `kFirstLines` of a window of `kWindow` are written and the rest counted; one line gives their
/// count once the window has passed, or at the close. Safe on any thread.
class RepeatedLines {
 public:
  static constexpr int kFirstLines = 10;
  static constexpr std::chrono::seconds kWindow{10};
  /// The kinds that are remembered at once. A line of another kind first gives the counts of those whose window has
  /// passed, or of all of them, so that distinct lines cost no memory.
  static constexpr size_t kMostKinds = 1024;
  /// How much of a line that was left out its count shows.
  static constexpr size_t kShownBytes = 200;

  using Clock = std::chrono::steady_clock;
  using Writer = void (*)(LogKind kind, std::string_view line);

  /// The kind of a formatted call.
  static uint64_t KindOf(LogKind kind, std::string_view tag, std::string_view format);
  /// The kind of a line of text.
  static uint64_t KindOf(LogKind kind, std::string_view line);

  /// Writes what is due: the counts of kinds whose window has passed, then the line, unless it is left out.
  void Write(uint64_t kindOf, LogKind kind, std::string_view line, Clock::time_point now, Writer writer);
  /// Writes the counts of kinds whose window has passed.
  void WriteDue(Clock::time_point now, Writer writer);
  /// Writes every count still owed, as the log closes.
  void WriteAll(Writer writer);

 private:
  struct Seen {
    Clock::time_point since;
    int written = 0;
    uint64_t leftOut = 0;
    LogKind kind = LogKind::Info;
    std::string last;
  };

  void GiveCounts(Clock::time_point endedBy, Writer writer);
  static void GiveCount(const Seen& seen, Writer writer);

  std::mutex _mutex;
  std::unordered_map<uint64_t, Seen> _seen;
  Clock::time_point _nextLook;
};

/// Names the kind of the lines that this thread writes while it lives, for `RepeatedLines`: the logger sets it around a
/// formatted call, which the engine's log then passes on as plain text.
class LineOrigin {
 public:
  explicit LineOrigin(uint64_t kindOf) : _former(std::exchange(_current, kindOf)) {}
  ~LineOrigin() { _current = _former; }
  LineOrigin(const LineOrigin&) = delete;
  LineOrigin& operator=(const LineOrigin&) = delete;

  /// 0 when no formatted call is being written.
  static uint64_t current() { return _current; }

 private:
  static thread_local uint64_t _current;
  uint64_t _former;
};

}  // namespace vostrel
