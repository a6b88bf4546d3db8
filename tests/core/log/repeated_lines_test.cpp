/*
 * Checks that RepeatedLines writes the first ten lines of a kind in each window of ten seconds and
 * replaces the rest by one line with their count. Lines go in with chosen times, and Keep collects
 * what comes out in one shared list, which TakeWritten empties before the next check. The later
 * tests add up written and counted lines to show that none is lost.
 */
#include "core/log/repeated_lines.h"

#include <mutex>
#include <regex>
#include <thread>
#include <vector>

#include <gmock/gmock.h>

#include "engine/base/format.h"

namespace vostrel {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAreArray;
using Clock = RepeatedLines::Clock;

// The mutex is there for the test with many threads, where Keep is called from several of them.
struct Written {
  std::mutex mutex;
  std::vector<std::string> lines;
};

Written& written() {
  static Written lines;
  return lines;
}

// It captures nothing and so stores into the shared list.
void Keep(LogKind, std::string_view line) {
  const std::scoped_lock lock(written().mutex);
  written().lines.emplace_back(line);
}

// Takes no lock, so it may only be called once no thread is writing any more.
std::vector<std::string> TakeWritten() { return std::exchange(written().lines, {}); }

/// The format filled with each number from `from` up to `to`.
std::vector<std::string> Numbered(std::string_view format, int from, int to) {
  std::vector<std::string> lines;
  for (int n = from; n < to; ++n) lines.push_back(Format(format, n));
  return lines;
}

std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> lines;
  for (const auto& part : parts) lines.insert(lines.end(), part.begin(), part.end());
  return lines;
}

TEST(RepeatedLines, OfEachKindTheFirstLinesOfAWindowAreWrittenAndTheRestCounted) {
  // The kind comes from the level, the tag and the unfilled format, so calls that differ only in
  // their values share it.
  const uint64_t session = RepeatedLines::KindOf(LogKind::Error, "NetCore", "Invalid session{0}");
  const uint64_t code = RepeatedLines::KindOf(LogKind::Error, "ResMgr", "Res code is Error：{0}, {1}");
  struct Line {
    Clock::duration at;
    uint64_t kind;  // 0 for a line of text, whose kind is the text
    std::string text;
  };
  struct Case {
    std::string name;
    std::vector<Line> lines;
    std::vector<std::string> written;
  };
  auto run = [](uint64_t kind, std::string_view format, int count, Clock::duration start, Clock::duration step) {
    std::vector<Line> lines;
    for (int n = 0; n < count; ++n) lines.push_back({start + n * step, kind, Format(format, n)});
    return lines;
  };
  auto concatenated = [](std::vector<Line> first, const std::vector<Line>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
  };
  const Case cases[] = {
      {"a formatted call whose values differ", run(session, "session {0}", 25, 0s, 1ms),
       Joined({Numbered("session {0}", 0, 10), {"15 more lines like this one were left out: session 24"}})},
      {"lines of text that differ", run(0, "text {0}", 25, 0s, 1ms), Numbered("text {0}", 0, 25)},
      {"one line of text again and again", run(0, "same", 12, 0s, 1ms),
       Joined({std::vector<std::string>(10, "same"), {"2 more lines like this one were left out: same"}})},
      {"lines that come after their window", run(session, "session {0}", 25, 0s, 500ms),
       Joined({Numbered("session {0}", 0, 10),
               {"10 more lines like this one were left out: session 19"},
               Numbered("session {0}", 20, 25)})},
      {"a flood of 25 seconds", run(session, "session {0}", 250, 0s, 100ms),
       Joined({Numbered("session {0}", 0, 10),
               {"90 more lines like this one were left out: session 99"},
               Numbered("session {0}", 100, 110),
               {"90 more lines like this one were left out: session 199"},
               Numbered("session {0}", 200, 210),
               {"40 more lines like this one were left out: session 249"}})},
      {"another kind gives the count of a window that has passed",
       concatenated(run(session, "session {0}", 12, 0s, 1ms), run(code, "code {0}", 1, 11s, 0s)),
       Joined({Numbered("session {0}", 0, 10), {"2 more lines like this one were left out: session 11", "code 0"}})},
      {"kinds are counted apart",
       concatenated(run(session, "session {0}", 11, 0s, 1ms), run(code, "code {0}", 11, 1s, 1ms)),
       Joined({Numbered("session {0}", 0, 10),
               Numbered("code {0}", 0, 10),
               {"1 more lines like this one were left out: session 10",
                "1 more lines like this one were left out: code 10"}})},
  };
  for (const auto& [name, lines, expected] : cases) {
    RepeatedLines repeats;
    // All times are offsets from this one, so 25 seconds of lines need no waiting.
    const Clock::time_point start = Clock::now();
    for (const auto& [at, kind, text] : lines)
      repeats.Write(kind ? kind : RepeatedLines::KindOf(LogKind::Error, text), LogKind::Error, text, start + at, &Keep);
    // A window still open at the end has given no count yet; this call writes what is outstanding.
    repeats.WriteAll(&Keep);
    EXPECT_THAT(TakeWritten(), ElementsAreArray(expected)) << name;
  }
}

// Sums what was written and counted of each kind, by the number at the end of its lines.
struct Tally {
  int written = 0;
  uint64_t counted = 0;

  void Add(const std::vector<std::string>& lines) {
    static const std::regex count("^([0-9]+) more lines like this one were left out: .*");
    for (const std::string& line : lines) {
      std::smatch match;
      // A line with a count stands for that many lines, any other for itself. "90 more lines like
      // this one were left out: session 99" adds 90 to counted and nothing to written.
      if (std::regex_match(line, match, count)) {
        counted += std::stoull(match[1]);
      } else {
        ++written;
      }
    }
  }
};

TEST(RepeatedLines, KindsPastTheMostAreForgottenButNoneOfTheirLinesIsLostUncounted) {
  RepeatedLines repeats;
  // Every line gets this same time, so no window can pass and counts come out early only when a
  // kind is forgotten.
  const Clock::time_point now = Clock::now();
  // Half as many kinds again as can be remembered, so each round forces some of them out.
  const int kinds = static_cast<int>(RepeatedLines::kMostKinds) * 3 / 2;
  for (int round = 0; round < 12; ++round) {
    for (int kind = 0; kind < kinds; ++kind)
      repeats.Write(RepeatedLines::KindOf(LogKind::Info, "Tag", Format("format {0}", kind)), LogKind::Info, "line", now,
                    &Keep);
  }
  Tally tally;
  // Taken before WriteAll, this part holds the counts given when kinds were forgotten; the second
  // part holds those still remembered.
  tally.Add(TakeWritten());
  repeats.WriteAll(&Keep);
  tally.Add(TakeWritten());
  // Twelve rounds give each kind 12 lines. A kind that is never forgotten has 10 written and 2
  // counted, and forgetting may shift that split but not the sum.
  EXPECT_EQ(tally.written + tally.counted, uint64_t{12} * kinds);
  // Each kind is forgotten at most once a round, and comes back with its first lines.
  EXPECT_GE(tally.written, 10 * kinds);
}

TEST(RepeatedLines, LinesFromManyThreadsAreAllWrittenOrCounted) {
  RepeatedLines repeats;
  constexpr int kThreads = 8, kLines = 5000;
  {
    // The inner block ends the life of these threads, and a jthread joins when destroyed. WriteAll
    // and TakeWritten below therefore run with no writer left.
    std::vector<std::jthread> writers;
    for (int thread = 0; thread < kThreads; ++thread) {
      writers.emplace_back([&, thread] {
        const uint64_t kind = RepeatedLines::KindOf(LogKind::Error, "NetCore", "Invalid session{0}");
        for (int line = 0; line < kLines; ++line) {
          // The number is unique over all threads: thread 1 starts at 5000, just after the last
          // line of thread 0. No two texts are equal.
          const std::string text = Format("session {0}", thread * kLines + line);
          // Odd lines share one kind over all threads, while each even line is a kind of its own
          // and has to be written.
          repeats.Write(line % 2 ? kind : RepeatedLines::KindOf(LogKind::Error, text), LogKind::Error, text,
                        Clock::now(), &Keep);
        }
        // Each thread asks for due counts while others may still be writing, so this runs against
        // Write as well.
        repeats.WriteDue(Clock::now(), &Keep);
      });
    }
  }
  repeats.WriteAll(&Keep);
  Tally tally;
  tally.Add(TakeWritten());
  EXPECT_EQ(tally.written + tally.counted, uint64_t{kThreads} * kLines);
  // Half of them are of one kind, and the other half each of its own.
  EXPECT_GE(tally.written, kThreads * kLines / 2);
  // Of 40000 lines, 20000 are written for having their own kind. The shared kind adds ten per
  // window, and ten more whenever it is forgotten and returns, for which 1000 leaves room.
  EXPECT_LT(tally.written, kThreads * kLines / 2 + 1000);
}

}  // namespace
}  // namespace vostrel
