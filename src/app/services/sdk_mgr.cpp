/*
 * Starts the outside SDKs one after another and passes app events on to Facebook. `TrackEvent` is
 * the gate for those events: it sends when the SDK is initialized and otherwise queues, and the
 * init callback empties the queues. Firebase and Facebook are given callbacks for the rest of
 * their start-up, so a return from `SdkMgr::Init` does not mean that they are ready.
 */
#include "app/services/sdk_mgr.h"

#include "core/log/log.h"

namespace vostrel {

// Only its name is used, as the tag of the lines that report on the start-up.
class GameIniter;

void FirebaseMgr::InitSDK() {
  FirebaseSdk::Current().CheckAndFixDependencies([](FirebaseSdk::DependencyStatus status) {
    if (status != FirebaseSdk::DependencyStatus::Available) return Log::Info("Firebase init failed!");
    FirebaseSdk::Current().TakeDefaultApp();
    Log::Info("Firebase init success!");
  });
}

void FacebookMgr::InitSDK() {
  FacebookSdk& sdk = FacebookSdk::Current();
  if (sdk.isInitialized()) {
    sdk.ActivateApp();
  } else {
    sdk.Init({this, &FacebookMgr::_InitFBCallback}, &_OnHideGame);
  }
}

void FacebookMgr::_InitFBCallback() {
  FacebookSdk& sdk = FacebookSdk::Current();
  // The callback does not prove success, so the state is checked again. After a failure the queued
  // events stay where they are.
  if (!sdk.isInitialized()) return Log::Err<GameIniter>("Failed to initialize the Facebook SDK");
  sdk.ActivateApp();
  TrackStoredEvent();
  Log::Info<GameIniter>("FB init complete!");
}

void FacebookMgr::_OnHideGame(bool isGameShown) { Log::Warn("FB be hidden：{0}", isGameShown); }

void FacebookMgr::LogEvent(std::string name, std::optional<std::string> key, std::optional<std::string> value) {
  TrackEvent(std::move(name), key && value ? std::optional(AppEventParameters{{*key, *value}}) : std::nullopt);
}

void FacebookMgr::LogEvent(std::string name, AppEventParameters parameters) {
  TrackEvent(std::move(name), std::move(parameters));
}

void FacebookMgr::TrackEvent(std::string name, std::optional<AppEventParameters> parameters) {
  if (FacebookSdk& sdk = FacebookSdk::Current(); sdk.isInitialized()) {
    sdk.LogAppEvent(name, parameters);
  } else if (parameters) {
    // An empty parameter set still counts as parameters and is queued here.
    _storedComplexEvent.emplace_back(std::move(name), std::move(*parameters));
  } else {
    _storedEvent.push_back(std::move(name));
  }
}

void FacebookMgr::TrackStoredEvent() {
  // `exchange` empties the queue before the loop. `TrackEvent` appends to the same queue if the
  // SDK is not initialized, which would break a loop running over it.
  for (std::string& name : std::exchange(_storedEvent, {})) TrackEvent(std::move(name), std::nullopt);
  for (auto& [name, parameters] : std::exchange(_storedComplexEvent, {})) {
    TrackEvent(std::move(name), std::move(parameters));
  }
}

void SdkMgr::Init() {
  FirebaseMgr::Instance().Init();
  AppsFlyerMgr::Instance().Init();
  FacebookMgr::Instance().Init();
}

void SdkMgr::FacebookLogEvent(std::string name, std::optional<std::string> key, std::optional<std::string> value) {
  FacebookMgr::Instance().LogEvent(std::move(name), std::move(key), std::move(value));
}

void SdkMgr::FacebookLogEvent(std::string name, AppEventParameters parameters) {
  FacebookMgr::Instance().LogEvent(std::move(name), std::move(parameters));
}

}  // namespace vostrel
