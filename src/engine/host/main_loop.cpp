#include "engine/host/main_loop.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <thread>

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

void HandleSignals() {
  struct sigaction quit {};
  quit.sa_handler = [](int) { Application::Quit(); };
  quit.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &quit, nullptr);
  // A second interrupt kills, which is the way out of a script's endless loop.
  quit.sa_flags |= static_cast<int>(SA_RESETHAND);
  sigaction(SIGINT, &quit, nullptr);
  // A peer that goes away is an error of the write, not the end of the client.
  std::signal(SIGPIPE, SIG_IGN);
}

void Configure(const HostOptions& options) {
  if (options.hasFixedClock) Time::UseFixedClock();
  if (options.seed) Random::Seed(*options.seed);
  HostSettings::Current() = options.settings;
  LogFiles::SetEcho(options.isVerbose);
  std::filesystem::create_directories(options.dataFolder);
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
    onLoaded();
  } catch (const std::exception& error) {
    QuitAfterFailedStart(error.what());
  }

  FramePacer pacer;
  for (int64_t frame = 1;; ++frame) {
    if (frame == options.frames) Application::Quit();
    if (display) display->BeginFrame(frame);
    if (!IsSuspended() && !RunFrame()) return Application::exitStatus();
    pacer.WaitForNextFrame();
  }
}

void QuitAfterFailedStart(std::string_view reason) {
  std::fprintf(stderr, "vostrel: %s\n", std::string(reason.substr(0, reason.find('\n'))).c_str());
  Application::Quit(static_cast<int>(ExitStatus::StartFailed));
}

}  // namespace vostrel
