// long_play ROUNDS: plays the sample round after round on the fixed clock, as overlay/ scripts it, and prints what the
// client holds at the end of each. It fails on an error line, and when something is still growing.

#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>

#include "app/boot/client.h"
#include "engine/assets/texture.h"
#include "engine/canvas/input.h"
#include "engine/loop/application.h"
#include "engine/loop/frame.h"
#include "engine/loop/random.h"
#include "engine/loop/time.h"
#include "engine/lua/lua_binder.h"
#include "engine/render/graphics.h"
#include "long_play/census.h"
#include "long_play/heap.h"
#include "pack/build.h"
#include "support/folders.h"

namespace vostrel {
namespace {

int roundCount = 0;
std::vector<std::vector<Figure>> rounds;

void EndRound() {
  const HeapContents heap = HeapContents::Take();
  const std::vector<Figure>& figures = rounds.emplace_back(TakeCensus(heap));
  if (rounds.size() == 1) {
    std::printf("round minute");
    for (const Figure& figure : figures) std::printf(" %s", figure.name.data());
  }
  std::printf("\n%5zu %6.1f", rounds.size(), Time::time() / 60);
  for (const Figure& figure : figures) std::printf(" %*ld", static_cast<int>(figure.name.size()), figure.value);
  std::fflush(stdout);
  if (getenv("DUMP")) for (auto [t, n] : heap.objects) fprintf(stderr, "DUMP %zu %s %ld\n", rounds.size(), t->name(), n);
}

const LuaBinding kBinding([](LuaBinder& lua) {
  lua.Enum<TouchPhase>("TouchPhase");
  lua.Class("LongPlay")
      .Function("RoundCount", [] { return roundCount; })
      .Function("EveryFrame", [](Action step) { AddFrameHook(FramePhase::Draw, std::move(step)); })
      .Function<&Input::FeedTouch>("Touch")
      .Function("Seed", [](int seed) { Random::Seed(seed); })
      .Function("Draw", [] { Graphics::Capture(); })
      .Function<&EndRound>("EndRound");
});

}  // namespace
}  // namespace vostrel

int main(int argc, char** argv) {
  using namespace vostrel;
  roundCount = std::atoi(argv[1]);
  const std::string folder = BuildFolder() + "/long_play";
  const std::string package = folder + "/package", data = folder + "/data";
  std::filesystem::remove_all(folder);
  BuildPackage(SourceFolder() + "/tests/long_play/overlay", package, BuildFolder() + "/sample");
  const char* args[] = {"vostrel", "--package", package.c_str(), "--data", data.c_str(), "--headless", "--fixed-clock", "--seed", "1", "--verbose"};
  return RunClient(std::size(args), args);
}
