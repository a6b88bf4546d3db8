/*
 * Runs the whole main loop in a forked child, which raises a signal at itself in its fifth frame,
 * and reads from the exit code how many frames it ran.
 */
#include "engine/host/main_loop.h"

#include <csignal>

#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/loop/frame.h"
#include "support/folders.h"

namespace vostrel {
namespace {

constexpr int kFrames = 60;
int frames = 0;

TEST(MainLoop, AHangUpQuitsAsATermDoesUnlessTheClientWasStartedToIgnoreIt) {
  struct Case {
    int signal;
    bool isIgnored;
    int framesRun;
  };
  for (const auto [signal, isIgnored, framesRun] :
       {Case{SIGTERM, false, 5}, Case{SIGHUP, false, 5}, Case{SIGHUP, true, kFrames}}) {
    const pid_t child = fork();
    if (child == 0) {
      if (isIgnored) std::signal(signal, SIG_IGN);
      const TempFolder data;
      // Static, so that the lambdas below can read it without a capture.
      static int sent = 0;
      sent = signal;
      const HostOptions options{
          .dataFolder = data.path(), .isHeadless = true, .frames = kFrames, .isQuiet = true, .hasFixedClock = true};
      const int status = RunMainLoop(options, [] {
        AddFrameHook(FramePhase::Input, [] {
          if (++frames == 5) std::raise(sent);
        });
      });
      // Leaves without running the parent's test clean-up. A failed loop gives 100 or more, which
      // cannot be mistaken for 5 or 60 frames.
      _exit(status == 0 ? frames : 100 + status);
    }
    int status = -1;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status)) << signal << " " << isIgnored;
    EXPECT_EQ(WEXITSTATUS(status), framesRun) << signal << " " << isIgnored;
  }
}

}  // namespace
}  // namespace vostrel
