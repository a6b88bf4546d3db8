#include "engine/host/main_loop.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <thread>

#include <time.h>
#include <unistd.h>

#include "engine/audio/mixer.h"
#include "engine/base/engine_log.h"
#include "engine/base/scope_exit.h"
#include "engine/host/display.h"
#include "engine/host/storage_folders.h"
#include "engine/io/log_files.h"
#include "engine/loop/application.h"
#include "engine/loop/frame.h"
#include "engine/loop/random.h"
#include "engine/loop/time.h"

namespace vostrel {
namespace {

/// Sleeps away what is left of each frame. A late frame is not made up for.
class FramePacer {
 public:
  void WaitForNextFrame() {
    const Clock::time_point now = Clock::now();
    if (Time::isFixedClock() && !RealTimeHold::isHeld()) {
      _frameStart = now;
      return;
    }
    const int rate = Time::isFixedClock() ? Time::kFixedClockRate : std::max(Application::targetFrameRate(), 1);
    _frameStart = std::max(now, _frameStart + Clock::duration(std::chrono::seconds(1)) / rate);
    std::this_thread::sleep_until(_frameStart);
  }

 private:
  using Clock = std::chrono::steady_clock;
  Clock::time_point _frameStart = Clock::now();
};

/// A frame that is still running this long after a quit signal is stuck. A request that the quit cuts short ends
/// within a tenth of that, and its script must have time to take the answer and end its turn.
constexpr long kStuckAfterNanoseconds = 500'000'000;

struct QuitSignals {
  /// Counts the turns of the loop, so that the timer can tell a frame that is slow from one that never ends.
  std::atomic<int64_t> turns = 0;
  std::atomic<int64_t> turnsAtSignal = -1;
  std::atomic<void (*)()> breaker = nullptr;
  timer_t stuckTimer{};
  bool hasTimer = false;
};

QuitSignals quitSignals;

/// An interrupt, a request to end, and a hang-up, as when the terminal is closed or the session ends.
constexpr int kQuitSignals[] = {SIGINT, SIGTERM, SIGHUP};

void OnQuitSignal(int) {
  // A second signal kills at once, which is the way out of what the first cannot end.
  for (int number : kQuitSignals) {
    struct sigaction current {};
    if (sigaction(number, nullptr, &current) == 0 && current.sa_handler == &OnQuitSignal) std::signal(number, SIG_DFL);
  }
  Application::Quit();
  quitSignals.turnsAtSignal = quitSignals.turns.load();
  itimerspec once{};
  once.it_value.tv_nsec = kStuckAfterNanoseconds;
  if (quitSignals.hasTimer) timer_settime(quitSignals.stuckTimer, 0, &once, nullptr);
}

void OnStuckTimer(int) {
  void (*breaker)() = quitSignals.breaker;
  if (breaker && quitSignals.turns == quitSignals.turnsAtSignal) breaker();
}

void HandleSignals() {
  struct sigaction action {};
  action.sa_flags = SA_RESTART;
  action.sa_handler = &OnQuitSignal;
  for (int number : kQuitSignals) {
    // A hang-up that the client was started to ignore, as by nohup, stays ignored.
    struct sigaction inherited {};
    if (number == SIGHUP && sigaction(number, nullptr, &inherited) == 0 && inherited.sa_handler == SIG_IGN) continue;
    sigaction(number, &action, nullptr);
  }
  // The timer speaks to this thread alone, since the breaker acts on what the main thread runs.
  action.sa_handler = &OnStuckTimer;
  sigaction(SIGRTMIN, &action, nullptr);
  sigevent toMainThread{};
  toMainThread.sigev_notify = SIGEV_THREAD_ID;
  toMainThread.sigev_signo = SIGRTMIN;
  toMainThread._sigev_un._tid = gettid();
  quitSignals.hasTimer = timer_create(CLOCK_MONOTONIC, &toMainThread, &quitSignals.stuckTimer) == 0;
  // A peer that goes away is an error of the write, not the end of the client.
  std::signal(SIGPIPE, SIG_IGN);
}

void Configure(const HostOptions& options) {
  if (options.hasFixedClock) Time::UseFixedClock();
  if (options.seed) Random::Seed(*options.seed);
  HostSettings::Current() = options.settings;
  // The log has no file yet, and a quiet client shows nothing.
  if (options.isQuiet) EngineLog::SetHandler(nullptr);
  using enum LogFiles::Severity;
  LogFiles::SetEcho(options.isQuiet ? std::nullopt : std::optional(options.isVerbose ? Information : Warning));
  std::filesystem::create_directories(options.dataFolder);
  // Before the log, the preferences or the cache are opened: a second client must change nothing of the first's.
  StorageFolders::Hold(options.dataFolder);
  StorageFolders::Set(options.packageFolder, options.dataFolder);
}

bool IsSuspended() {
  return Application::isPaused() && !HostSettings::Current().runsInBackground && !Application::isQuitRequested();
}

}  // namespace

int RunMainLoop(const HostOptions& options, void (*onLoaded)()) {
  HandleSignals();
  std::optional<Display> display;
  const ScopeExit closeSound(&Mixer::Close);
  try {
    Configure(options);
    display.emplace(options);
    if (!options.isHeadless && !Mixer::OpenDevice()) EngineLog::Warning("There is no sound device.");
    // A start that fails as it loads says so in one line, and what led to it stays in the log.
    LogFiles::HoldEcho();
    onLoaded();
  } catch (const std::exception& error) {
    QuitAfterFailedStart(error.what());
  }
  LogFiles::ReleaseEcho(Application::exitStatus() != static_cast<int>(ExitStatus::StartFailed));

  FramePacer pacer;
  for (int64_t frame = 1;; ++frame) {
    if (frame == options.frames) Application::Quit();
    if (display) display->BeginFrame(frame);
    const bool hasQuit = !IsSuspended() && !RunFrame();
    ++quitSignals.turns;
    if (hasQuit) return Application::exitStatus();
    pacer.WaitForNextFrame();
  }
}

void SetStuckFrameBreaker(void (*breaker)()) { quitSignals.breaker = breaker; }

void QuitAfterFailedStart(std::string_view reason) {
  std::fprintf(stderr, "vostrel: %s\n", std::string(reason.substr(0, reason.find('\n'))).c_str());
  Application::Quit(static_cast<int>(ExitStatus::StartFailed));
}

}  // namespace vostrel
