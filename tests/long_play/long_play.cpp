// long_play ROUNDS: plays the sample round after round on the fixed clock, as overlay/ scripts it, and prints what the
// client holds at the end of each. It fails on an error line, and when something is still growing.

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/boot/client.h"
#include "engine/assets/texture.h"
#include "engine/base/engine_log.h"
#include "engine/base/spare_blocks.h"
#include "engine/canvas/input.h"
#include "engine/loop/frame.h"
#include "engine/loop/time.h"
#include "engine/lua/lua_binder.h"
#include "engine/render/graphics.h"
#include "long_play/census.h"
#include "long_play/heap.h"
#include "pack/build.h"
#include "support/folders.h"

namespace vostrel {
namespace {

constexpr int kFewestRounds = 4;

int roundCount = 0;
std::vector<Census> rounds;
std::atomic<int> errorCount = 0;

void NoteError(LogKind kind, std::string_view line) {
  // The overlay names no update server.
  if (kind == LogKind::Info || line.starts_with("GetResList Error")) return;
  ++errorCount;
  EngineLog::WriteToStderr(kind, line);
}

void EndRound() {
  // What is kept for reuse would count as held, and it rises to the busiest moment so far.
  ReleaseSpareMemory();
  const HeapContents heap = HeapContents::Take();
  const Census& figures = rounds.emplace_back(TakeCensus(heap));
  if (rounds.size() == 1) {
    std::printf("round minute");
    for (const Figure& figure : figures) std::printf(" %s", figure.name.data());
    std::printf("\n");
  }
  std::printf("%5zu %6.1f", rounds.size(), Time::time() / 60);
  for (const Figure& figure : figures) std::printf(" %*ld", static_cast<int>(figure.name.size()), figure.value);
  std::printf("\n");
  std::fflush(stdout);
}

/// The first quarter of the rounds is left to warm up. A pool may still step up when a fight sets a record; what leaks
/// rises from each later quarter to the next.
bool KeepsGrowing(size_t figure) {
  const auto lowestIn = [&](size_t quarter) {
    int64_t lowest = INT64_MAX;
    for (size_t round = rounds.size() * quarter / 4; round < rounds.size() * (quarter + 1) / 4; ++round) {
      lowest = std::min(lowest, rounds[round][figure].value);
    }
    return lowest;
  };
  const int64_t slack = rounds[0][figure].slack;
  return lowestIn(2) > lowestIn(1) + slack && lowestIn(3) > lowestIn(2) + slack;
}

bool ReportGrowth() {
  bool hasGrown = false;
  for (size_t figure = 0; figure < rounds[0].size(); ++figure) {
    if (!KeepsGrowing(figure)) continue;
    std::printf("Still growing: %s\n", rounds[0][figure].name.data());
    hasGrown = true;
  }
  return hasGrown;
}

const LuaBinding kBinding([](LuaBinder& lua) {
  lua.Enum<TouchPhase>("TouchPhase");
  lua.Class("LongPlay")
      .Function("RoundCount", [] { return roundCount; })
      .Function("EveryFrame", [](Action step) { AddFrameHook(FramePhase::Draw, std::move(step)); })
      .Function<&Input::FeedTouch>("Touch")
      .Function("Draw", [] { Graphics::Capture(); })
      .Function<&EndRound>("EndRound");
});

bool Play() {
  const std::string folder = BuildFolder() + "/long_play";
  const std::string package = folder + "/package";
  const std::string data = folder + "/data";
  std::filesystem::remove_all(folder);
  BuildPackage(SourceFolder() + "/tests/long_play/overlay", package, BuildFolder() + "/sample");
  const char* const args[] = {"vostrel",    "--package",     package.c_str(), "--data", data.c_str(),
                              "--headless", "--fixed-clock", "--seed",        "1"};
  return RunClient(std::size(args), args) == 0 && std::ssize(rounds) == roundCount;
}

}  // namespace
}  // namespace vostrel

int main(int argc, char** argv) {
  using namespace vostrel;
  roundCount = argc == 2 ? std::atoi(argv[1]) : 0;
  if (roundCount < kFewestRounds) {
    std::fprintf(stderr, "usage: long_play ROUNDS (at least %d)\n", kFewestRounds);
    return 2;
  }
  rounds.reserve(roundCount);
  EngineLog::AddObserver(&NoteError);
  return Play() && !ReportGrowth() && errorCount == 0 ? 0 : 1;
}
