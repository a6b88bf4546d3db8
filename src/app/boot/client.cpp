/*
 * Turns the command line into host options and runs the main loop, which is handed OnLoaded to
 * install the log and application hooks before it enters the game.
 */
#include "app/boot/client.h"

#include "app/boot/game_main.h"
#include "core/log/log_hook.h"
#include "core/settings/app_monitor.h"
#include "engine/host/main_loop.h"

namespace vostrel {
namespace {

void OnLoaded() {
  LogHook::HookLogHandler();
  AppMonitor::HookAppHandler();
  GameMain::Entrance();
}

}  // namespace

int RunClient(int argc, const char* const* argv) {
  const auto parsed = ParseHostOptions(argc, argv);
  if (const auto* status = std::get_if<ExitStatus>(&parsed)) return static_cast<int>(*status);
  return RunMainLoop(std::get<HostOptions>(parsed), &OnLoaded);
}

}  // namespace vostrel
