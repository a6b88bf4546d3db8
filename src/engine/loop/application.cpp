/*
 * Holds the program-wide flags in one constant-initialized record. The quit request and its status
 * are atomic, while pause, focus and frame rate are plain fields. The pause and focus setters pass
 * on a report only when it changes the stored value.
 */
#include "engine/loop/application.h"

#include <atomic>
#include <utility>

#include "engine/base/engine_log.h"
#include "engine/base/immortal.h"
#include "engine/base/signal.h"
#include "engine/math/scalar.h"
#include "engine/scene/component_schedule.h"

namespace vostrel {
namespace {

constinit struct {
  std::atomic<bool> quitRequested = false;
  std::atomic<int> exitStatus = 0;
  bool paused = false;
  bool focused = true;
  int frameRate = 30;
} state;

}  // namespace

void Application::Quit(int exitStatus) {
  int clean = 0;
  // This takes effect only while the status is still 0: calls with 0, 3 and 5 leave 3.
  state.exitStatus.compare_exchange_strong(clean, exitStatus);
  // Set after the status, so a thread that sees the request sees its status too.
  state.quitRequested = true;
}

bool Application::isQuitRequested() { return state.quitRequested; }
int Application::exitStatus() { return state.exitStatus; }
bool Application::isPaused() { return state.paused; }
bool Application::isFocused() { return state.focused; }
int Application::targetFrameRate() { return state.frameRate; }
void Application::SetTargetFrameRate(int rate) { state.frameRate = Clamp(rate, 1, 1000); }

void Application::SetPaused(bool paused) {
  if (std::exchange(state.paused, paused) == paused) return;
  ComponentSchedule::SendPause(paused);
  if (paused) Guarded(pausing());
}

Signal<>& Application::pausing() {
  struct Pausing : Signal<> {};
  return Immortal<Pausing>();
}

void Application::SetFocused(bool focused) {
  if (std::exchange(state.focused, focused) != focused) ComponentSchedule::SendFocus(focused);
}

}  // namespace vostrel
