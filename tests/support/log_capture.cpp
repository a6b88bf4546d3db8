/*
 * Keeps logged lines in one process-wide store behind a mutex. A `LogCapture` holds nothing
 * itself: it registers the observer that fills the store, and empties the store when it ends.
 */
#include "support/log_capture.h"

#include <mutex>

#include "engine/base/engine_log.h"
#include "engine/base/immortal.h"

namespace vostrel {
namespace {

struct Captured {
  std::mutex mutex;
  std::vector<std::string> lines;
  std::vector<std::string> errors;
};

void Capture(LogKind kind, std::string_view line) {
  auto& captured = Immortal<Captured>();
  const std::lock_guard lock(captured.mutex);
  captured.lines.emplace_back(line);
  if (kind == LogKind::Error || kind == LogKind::Exception) captured.errors.emplace_back(line);
}

}  // namespace

LogCapture::LogCapture() { EngineLog::AddObserver(&Capture); }

LogCapture::~LogCapture() {
  // Observing ends before the store is emptied, or a line logged in between would turn up in the
  // next capture.
  EngineLog::RemoveObserver(&Capture);
  Clear();
}

std::vector<std::string> LogCapture::lines() const {
  const std::lock_guard lock(Immortal<Captured>().mutex);
  return Immortal<Captured>().lines;
}

std::vector<std::string> LogCapture::errors() const {
  const std::lock_guard lock(Immortal<Captured>().mutex);
  return Immortal<Captured>().errors;
}

int LogCapture::Count(std::string_view text) const {
  int count = 0;
  // `lines()` hands out a copy, so the lock is free during the search. A line that holds the text
  // twice counts once.
  for (const std::string& line : lines()) count += line.find(text) != std::string::npos;
  return count;
}

void LogCapture::Clear() {
  auto& captured = Immortal<Captured>();
  const std::lock_guard lock(captured.mutex);
  captured.lines.clear();
  captured.errors.clear();
}

// Given "a", "    b" and "c", each closed by a line feed, and then a bare "d", the result is two
// lines: "a" joined with "    b", and "c".
std::vector<std::string> WholeLines(std::string_view text) {
  std::vector<std::string> lines;
  for (size_t start = 0, end; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1) {
    const std::string_view line = text.substr(start, end - start);
    // An indented line at the very start has none to join and stands alone.
    if (line.starts_with("    ") && !lines.empty()) {
      lines.back().append("\n").append(line);
    } else {
      lines.emplace_back(line);
    }
  }
  return lines;
}

}  // namespace vostrel
