#pragma once

#include <string_view>

#include "engine/host/host_options.h"

namespace vostrel {

/// Runs the application: sets the engine up from the options, calls `onLoaded`, and runs frames until a quit, which
/// SIGINT, SIGTERM and SIGHUP ask for too. Returns the process's exit status.
int RunMainLoop(const HostOptions& options, void (*onLoaded)());

/// After a quit signal, a frame that has not ended a quarter of a second later is stuck, most likely in a script's
/// endless loop. The breaker is then called on the main thread, inside a signal handler, so it may do only what such a
/// handler may. A second signal kills at once.
void SetStuckFrameBreaker(void (*breaker)());

/// Quits with the status of a failed start-up, and writes the reason's first line to standard error.
void QuitAfterFailedStart(std::string_view reason);

}  // namespace vostrel
