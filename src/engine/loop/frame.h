#pragma once

#include "engine/base/delegate.h"

namespace vostrel {

/// Where later folders join the frame, in the order of running. The frame's own work lies between them.
enum class FramePhase {
  /// Devices are sampled.
  Input,
  /// Pointer events are delivered.
  Pointer,
  /// Finished asynchronous operations report. Then come fixed steps, starts, updates and routines.
  Completions,
  Tweens,
  /// Animators and particles. Then come late updates and pending starts.
  Animation,
  /// Layout and the canvases' rebuild.
  Layout,
  /// Then come the routines that wait for the frame's end, and deferred destruction.
  Draw,
  /// Once, after the components have heard of the quit: the place to wake and join threads.
  Quit,
};

/// Hooks of one phase run in the order of adding, for as long as their owner lives. An exception is logged.
void AddFrameHook(FramePhase phase, Action hook);

/// Runs one frame. False once the application has quit, which it does at the end of the frame that asked for it.
bool RunFrame();

}  // namespace vostrel
