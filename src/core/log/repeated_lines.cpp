/*
 * Thins out floods in the log. Each line is filed under a 64-bit number for its kind; the first
 * few of a kind go straight to the writer, and later ones are counted until the window ends. The
 * three writing methods take the mutex and then use the private helpers, which expect it held. The
 * writer runs under that lock, so it must not call back into the same object.
 */
#include "core/log/repeated_lines.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/base/format.h"

namespace vostrel {
namespace {

uint64_t Mixed(uint64_t seed, std::string_view text) {
  // The constant and shifts of the common hash combiner, widened to 64 bits.
  return seed ^ (std::hash<std::string_view>()(text) + 0x9e3779b97f4a7c15 + (seed << 6) + (seed >> 2));
}

/// Never 0, which `LineOrigin` keeps for none.
uint64_t NotNone(uint64_t kindOf) { return kindOf == 0 ? 1 : kindOf; }

/// At most `bytes`, cut where a character begins.
std::string_view Start(std::string_view line, size_t bytes) {
  // The early return also keeps `line[bytes]` below in range. For a limit of 200 and a three-byte
  // character at 199 to 201, byte 200 is a continuation, so the cut moves back to 199.
  if (line.size() <= bytes) return line;
  while (bytes > 0 && (static_cast<unsigned char>(line[bytes]) & 0xC0) == 0x80) --bytes;
  return line.substr(0, bytes);
}

}  // namespace

thread_local uint64_t LineOrigin::_current = 0;

uint64_t RepeatedLines::KindOf(LogKind kind, std::string_view tag, std::string_view format) {
  return NotNone(Mixed(Mixed(static_cast<uint64_t>(kind) + 1, tag), format));
}

uint64_t RepeatedLines::KindOf(LogKind kind, std::string_view line) {
  return NotNone(Mixed(static_cast<uint64_t>(kind) + 0x100, line));
}

void RepeatedLines::Write(uint64_t kindOf, LogKind kind, std::string_view line, Clock::time_point now, Writer writer) {
  const std::scoped_lock lock(_mutex);
  if (now >= _nextLook) GiveCounts(now - kWindow, writer);
  // A kind already in the map needs no new entry, so only a new one makes room, first by dropping
  // ended windows and then, if that frees nothing, all of them.
  if (_seen.size() >= kMostKinds && !_seen.contains(kindOf)) {
    GiveCounts(now - kWindow, writer);
    if (_seen.size() >= kMostKinds) GiveCounts(Clock::time_point::max(), writer);
  }

  auto [place, isNew] = _seen.try_emplace(kindOf);
  Seen& seen = place->second;
  // `GiveCounts` looks only about once a second, so an entry can outlive its window and has to be
  // restarted here.
  if (!isNew && now - seen.since >= kWindow) {
    GiveCount(seen, writer);
    seen = {};
    isNew = true;
  }
  if (isNew) {
    seen.since = now;
    seen.kind = kind;
  }
  if (seen.written < kFirstLines) {
    ++seen.written;
    return writer(kind, line);
  }
  ++seen.leftOut;
  seen.last = Start(line, kShownBytes);
}

void RepeatedLines::WriteDue(Clock::time_point now, Writer writer) {
  const std::scoped_lock lock(_mutex);
  GiveCounts(now - kWindow, writer);
}

void RepeatedLines::WriteAll(Writer writer) {
  const std::scoped_lock lock(_mutex);
  GiveCounts(Clock::time_point::max(), writer);
}

// A look costs a walk over the kinds, so one a second is enough.
void RepeatedLines::GiveCounts(Clock::time_point endedBy, Writer writer) {
  std::vector<Seen> ended;
  std::erase_if(_seen, [&](auto& entry) {
    const bool hasEnded = entry.second.since <= endedBy;
    if (hasEnded && entry.second.leftOut > 0) ended.push_back(std::move(entry.second));
    return hasEnded;
  });
  // In the order in which their kinds began.
  std::ranges::stable_sort(ended, {}, &Seen::since);
  for (const Seen& seen : ended) GiveCount(seen, writer);
  // With `endedBy` ten seconds before now, this is one second from now. Adding to the maximum
  // would overflow.
  if (endedBy != Clock::time_point::max()) _nextLook = endedBy + kWindow + std::chrono::seconds(1);
}

void RepeatedLines::GiveCount(const Seen& seen, Writer writer) {
  if (seen.leftOut > 0)
    writer(seen.kind, Format("{0} more lines like this one were left out: {1}", seen.leftOut, seen.last));
}

}  // namespace vostrel
