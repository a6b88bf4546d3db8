/*
 * Runs one frame per call as a fixed sequence of hooks, finished background work, component
 * updates and routines. A quit request is looked at only after the whole sequence, so the last
 * frame is complete.
 */
#include "engine/loop/frame.h"

#include <array>
#include <vector>

#include "engine/base/engine_log.h"
#include "engine/base/immortal.h"
#include "engine/loop/application.h"
#include "engine/loop/async.h"
#include "engine/loop/routine.h"
#include "engine/loop/time.h"
#include "engine/scene/component_schedule.h"

namespace vostrel {
namespace {

struct Frame {
  // Indexed by phase, so no phase may be numbered above `Quit`.
  std::array<std::vector<Action>, static_cast<size_t>(FramePhase::Quit) + 1> hooks;
  bool hasQuit = false;
};

std::vector<Action>& HooksOf(FramePhase phase) { return Immortal<Frame>().hooks[static_cast<size_t>(phase)]; }

void RunHooks(FramePhase phase) {
  auto& hooks = HooksOf(phase);
  // Goes by index and calls a copy, because a hook may add another to its own phase and so move
  // the vector's elements.
  for (size_t i = 0; i < hooks.size(); ++i) Guarded(Action(hooks[i]));
  std::erase_if(hooks, [](const Action& hook) { return !hook; });
}

}  // namespace

void AddFrameHook(FramePhase phase, Action hook) { HooksOf(phase).push_back(std::move(hook)); }

bool RunFrame() {
  bool& hasQuit = Immortal<Frame>().hasQuit;
  if (hasQuit) return false;
  Time::BeginFrame();

  RunHooks(FramePhase::Input);
  RunHooks(FramePhase::Pointer);
  ReportFinishedWork();
  RunHooks(FramePhase::Completions);

  while (Time::TakeFixedStep()) ResumeRoutines(RoutinePhase::FixedStep);

  ComponentSchedule::RunPendingStarts();
  ComponentSchedule::RunUpdates();

  ResumeRoutines(RoutinePhase::Update);
  RunHooks(FramePhase::Tweens);
  RunHooks(FramePhase::Animation);

  ComponentSchedule::RunLateUpdates();

  // Starts that became pending during the updates run now, ahead of layout and drawing.
  ComponentSchedule::RunPendingStarts();
  RunHooks(FramePhase::Layout);
  RunHooks(FramePhase::Draw);

  ResumeRoutines(RoutinePhase::EndOfFrame);
  ComponentSchedule::RunDestruction();
  if (!Application::isQuitRequested()) return true;

  // Set first, so the quit steps run once and later calls return false at once.
  hasQuit = true;
  ComponentSchedule::SendQuit();
  RunHooks(FramePhase::Quit);
  StopBackgroundWork();
  return false;
}

}  // namespace vostrel
