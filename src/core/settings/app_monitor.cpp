#include "core/settings/app_monitor.h"

#include "core/log/catch_all.h"
#include "engine/base/immortal.h"

namespace vostrel {
namespace {

struct AppEvents {
  AppEvent<> quit;
  AppEvent<bool> pause;
  AppEvent<bool> focus;
  AppEvent<> lateUpdate;
};

}  // namespace

AppEvent<>& AppMonitor::OnAppQuit() { return Immortal<AppEvents>().quit; }

AppEvent<bool>& AppMonitor::OnAppPause() { return Immortal<AppEvents>().pause; }

AppEvent<bool>& AppMonitor::OnAppFocus() { return Immortal<AppEvents>().focus; }

AppEvent<>& AppMonitor::OnLateUpdateEvent() { return Immortal<AppEvents>().lateUpdate; }

void AppMonitor::OnApplicationQuit() {
  if (CatchAll<AppMonitor>("OnApplicationQuit", [] { OnAppQuit().Raise(); })) OnAppQuit().Clear();
}

void AppMonitor::OnApplicationPause(bool paused) {
  CatchAll<AppMonitor>("OnApplicationPause", [&] { OnAppPause().Raise(paused); });
}

void AppMonitor::OnApplicationFocus(bool focused) {
  CatchAll<AppMonitor>("OnApplicationFocus", [&] { OnAppFocus().Raise(focused); });
}

void AppMonitor::OnLateUpdate() { OnLateUpdateEvent().Raise(); }

}  // namespace vostrel
