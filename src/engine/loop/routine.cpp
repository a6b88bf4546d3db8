/*
 * Runs coroutines across frames. StartRoutine takes a RunningRoutine from the spare ones and steps
 * it to its first wait; an awaiter records through RoutineWait::Suspend what would end that wait,
 * and ResumeRoutines steps those that are due. Stopped entries stay in the list until the
 * end-of-frame phase returns them to the spare ones.
 */
#include "engine/loop/routine.h"

#include <vector>

#include "engine/base/engine_log.h"
#include "engine/base/format.h"
#include "engine/base/immortal.h"
#include "engine/base/spare_blocks.h"
#include "engine/loop/time.h"
#include "engine/scene/scene_object.h"

namespace vostrel {

/// A started routine with its chain of nested ones, and what the innermost waits for.
struct RunningRoutine : Tracked {
  void Begin(Component* on, Routine routine) {
    host = on;
    outermost = std::move(routine);
    innermost = outermost._frame;
    stopped = !innermost;
    if (innermost) innermost.promise().running = this;
  }

  bool IsDue(RoutinePhase now) {
    if (stopped || executing || phase != now) return false;
    if (now != RoutinePhase::Update) return true;
    // A wait for an update never ends in the frame it began in, and `Seconds{0.2f}` begun at time
    // 1 ends once the time reaches 1.2, less the tolerance.
    if (Time::frameCount() == frame || Time::time() + kTimeTolerance < time) return false;
    if (!condition) return true;
    bool holds = false;
    // The context is an awaiter within the coroutine's frame. Execute keeps that frame alive even
    // if the condition stops the routine.
    Execute([&] { holds = condition(context); });
    return holds && !stopped;
  }

  // A loop, where handing on from frame to frame would grow the stack in a build without tail calls.
  void Step() {
    Execute([this] {
      // Each resume ends in one of three ways: a wait was recorded, a nested routine became the
      // innermost, or the innermost finished. Only the first leaves the loop with the routine
      // still alive.
      for (waiting = false; !waiting && !stopped;) {
        innermost.resume();
        if (!innermost.done()) continue;
        if (const Routine::Frame outer = innermost.promise().outer) {
          innermost = outer;
        } else {
          // Marks the end before the exception is thrown on to Guarded, so handles are already
          // false. The frame itself goes when Execute calls Stop again.
          Stop();
          outermost.await_resume();
        }
      }
    });
  }

  void Stop() {
    stopped = true;
    ExpireHandles();
    // A coroutine cannot be destroyed while it runs, so Execute finishes the job once control is
    // back.
    if (executing) return;
    // Its locals' destructors may stop it again, so it is taken out before they run.
    const Routine ended = std::move(outermost);
  }

  template <class F>
  void Execute(const F& code) {
    executing = true;
    const bool succeeded = Guarded(code);
    executing = false;
    if (stopped || !succeeded) Stop();
  }

  Component* host = nullptr;  // alive, since its end stops the routine
  Routine outermost;
  Routine::Frame innermost;
  bool executing = false;
  bool waiting = false;
  bool stopped = false;

  RoutinePhase phase = RoutinePhase::Update;
  int64_t frame = 0;
  double time = 0;
  bool (*condition)(const void*) = nullptr;
  const void* context = nullptr;
};

namespace {

struct Scheduler {
  std::vector<std::unique_ptr<RunningRoutine>> running;
  std::vector<std::unique_ptr<RunningRoutine>> spare;
  // So that starting a routine allocates nothing once warm.
  SpareBlocks<128, 2048> spareFrames;
};

void StopRoutinesOn(SceneObject& object, const Component* only) {
  auto& running = Immortal<Scheduler>().running;
  // By index, as the destructors that Stop runs may start routines and so move the list's storage.
  for (size_t i = 0, count = running.size(); i < count; ++i) {
    RunningRoutine& routine = *running[i];
    if (!routine.stopped && (only ? routine.host == only : routine.host->object() == &object)) routine.Stop();
  }
}

}  // namespace

void* Routine::promise_type::operator new(size_t size) { return Immortal<Scheduler>().spareFrames.Take(size); }

void Routine::promise_type::operator delete(void* memory, size_t size) {
  Immortal<Scheduler>().spareFrames.Keep(memory, size);
}

// Only links the nested routine in. Control returns to the loop in Step, which resumes it.
void Routine::await_suspend(Frame outer) const {
  _frame.promise().outer = outer;
  _frame.promise().running = outer.promise().running;
  outer.promise().running->innermost = _frame;
}

// Serves both the awaiting routine, where a nested exception comes out, and Step, for the
// outermost one.
void Routine::await_resume() const {
  if (_frame && _frame.promise().exception) std::rethrow_exception(_frame.promise().exception);
}

void RoutineWait::Suspend(Routine::Frame frame, RoutinePhase phase, float seconds, Condition condition,
                          const void* context) {
  RunningRoutine& routine = *frame.promise().running;
  routine.waiting = true;
  routine.phase = phase;
  routine.frame = Time::frameCount();
  routine.time = Time::time() + seconds;
  routine.condition = condition;
  routine.context = context;
}

RoutineHandle StartRoutine(Component* host, Routine routine) {
  if (host->isDestroyed() || !host->object()->activeInHierarchy()) {
    EngineLog::Error(Format("Cannot start a routine on the inactive object \"{0}\"", host->name()));
    return {};
  }
  host->object()->HostRoutines(&StopRoutinesOn);
  auto& scheduler = Immortal<Scheduler>();
  if (scheduler.spare.empty()) scheduler.spare.push_back(std::make_unique<RunningRoutine>());
  RunningRoutine& running = *scheduler.running.emplace_back(std::move(scheduler.spare.back()));
  scheduler.spare.pop_back();

  RoutineHandle handle;
  handle._running = &running;
  running.Begin(host, std::move(routine));
  // The handle is made before this step, so it comes back false if the routine ends without
  // waiting.
  running.Step();
  return handle;
}

void StopRoutine(RoutineHandle handle) {
  if (handle) handle._running->Stop();
}

void ResumeRoutines(RoutinePhase phase) {
  auto& scheduler = Immortal<Scheduler>();
  auto& running = scheduler.running;
  // The count is taken first: a routine started meanwhile has had its first step and is not looked
  // at in this pass.
  for (size_t i = 0, count = running.size(); i < count; ++i) {
    if (RunningRoutine& routine = *running[i]; routine.IsDue(phase)) routine.Step();
  }
  if (phase != RoutinePhase::EndOfFrame) return;
  for (auto& routine : running) {
    if (routine->stopped) scheduler.spare.push_back(std::move(routine));
  }
  std::erase(running, nullptr);
}

}  // namespace vostrel
