/*
 * Follows application events from the engine through AppMonitor to its subscribers, which needs
 * HookAppHandler to be called first. Service, a singleton component, is checked for its lifetime
 * and also carries the routine that is compared with the timer heap, whose time ignores the time
 * scale.
 */
#include "core/settings/app_monitor.h"

#include <gmock/gmock.h>

#include "core/time/timer_heap.h"
#include "engine/loop/application.h"
#include "engine/loop/routine.h"
#include "support/frames.h"
#include "support/log_capture.h"

namespace vostrel {
namespace {

using testing::ElementsAre;

// Asks for the instance while waking, so the instance has to be registered before OnWake runs.
struct Service : SingletonBehaviour<Service> {
  void OnWake() override { foundItself = &Instance() == this; }
  bool foundItself = false;
};

TEST(SingletonBehaviour, IsMadeOnceAndAgainAfterItsDestruction) {
  Weak<Service> first = &Service::Instance();
  EXPECT_EQ(first->name(), "Service");
  EXPECT_TRUE(first->foundItself);
  EXPECT_EQ(first, &Service::Instance());
  Destroy(first->object());
  RunFrames();
  EXPECT_FALSE(first);
  EXPECT_TRUE(Service::Instance().isActiveAndEnabled());
}

TEST(AppMonitor, AFailingSubscriberIsLoggedStopsTheRestAndStays) {
  LogCapture log;
  AppMonitor::HookAppHandler();
  std::vector<bool> heard;
  AppMonitor::OnAppPause().Add([](bool paused) {
    if (paused) throw std::range_error("x");
  });
  AppMonitor::OnAppPause().Add([&](bool paused) { heard.push_back(paused); });
  AppMonitor::OnAppFocus().Add([&](bool focused) { heard.push_back(!focused); });
  for (bool paused : {true, false, true}) Application::SetPaused(paused);
  Application::SetFocused(false);

  // Both pauses throw before the second subscriber is reached, so it hears the resume alone; the
  // true comes from the lost focus, stored negated.
  EXPECT_THAT(heard, ElementsAre(false, true));
  EXPECT_EQ(log.Count("[AppMonitor] OnApplicationPause occur exception: range_error:x, \n Stacktrace:"), 2);
}

TEST(AppMonitor, ALateUpdateSubscriberMayWithdrawItselfOneSubscriptionAtATime) {
  AppMonitor::HookAppHandler();
  int calls = 0;
  // Captured by reference, so the delegate can name itself in Remove. Two calls in the first frame
  // withdraw one subscription, the one left makes the third call and withdraws itself, and two
  // frames stay silent.
  Action subscriber = [&] {
    if (++calls >= 2) AppMonitor::OnLateUpdateEvent().Remove(subscriber);
  };
  AppMonitor::OnLateUpdateEvent().Add(subscriber);
  AppMonitor::OnLateUpdateEvent().Add(subscriber);
  RunFrames();
  EXPECT_EQ(calls, 2);
  RunFrames(3);
  EXPECT_EQ(calls, 3);
}

Routine WaitOneSecond() { co_await Seconds{1}; }

TEST(StaticTimerHeap, RunsOnWhileTheTimeScaleHoldsARoutine) {
  Time::UseFixedClock();
  Time::SetTimeScale(0);
  const RoutineHandle routine = StartRoutine(&Service::Instance(), WaitOneSecond());
  int calls = 0;
  StaticTimerHeap::AddMillisecondTimer(1000, 1000, [&] { ++calls; });
  RunSeconds(3.5f);
  StaticTimerHeap::Update();
  // Due at 1, 2 and 3 seconds of the 3.5, while the routine still waits for its first scaled
  // second.
  EXPECT_EQ(calls, 3);
  EXPECT_TRUE(routine);
}

}  // namespace
}  // namespace vostrel
