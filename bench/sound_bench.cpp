// What a play costs among many plays of the same sound.

#include <benchmark/benchmark.h>

#include "app/services/sound_mgr.h"
#include "app/services/time_mgr.h"
#include "config/tables/scene_tables.h"
#include "config/tables/settings_tables.h"
#include "core/log/log.h"
#include "engine/loop/time.h"
#include "support/table_rows.h"
#include "support/test_bundles.h"
#include "support/tone.h"

namespace vostrel {
namespace {

constexpr int kLongTone = 1;
/// A fixed count: a stopped play leaves its completion timer in the heap until it is due, and the clock stands still.
constexpr int kIterations = 20'000;

/// The time is for a play and its stop, while as many plays of the same sound go on as the argument says.
void SoundStart(benchmark::State& state) {
  static TestPackage package;
  static const bool isReady = [] {
    Logger::SetLogLevel(Loglevels::Warning);
    Time::UseFixedClock();
    TimeMgr::Init();
    InstallBundles(package, {{"Sound.bundle/long.wav", ToneWav(300, 20)}});
    SetRows<SoundCfgMgr>(package, {{kLongTone, "Sound", "long"}});
    SetRows<GameSetCfgMgr>(package, {{1, "sound", 1}, {2, "music", 1}});
    SoundMgr::Init();
    return true;
  }();
  benchmark::DoNotOptimize(isReady);
  std::vector<int> playing;
  for (int i = 0; i < state.range(); ++i) playing.push_back(SoundMgr::PlaySound(kLongTone, false));
  for (auto _ : state) SoundMgr::StopSound(SoundMgr::PlaySound(kLongTone, false));
  for (const int id : playing) SoundMgr::StopSound(id);
}
BENCHMARK(SoundStart)->Arg(10)->Arg(10'000)->Iterations(kIterations);

}  // namespace
}  // namespace vostrel
