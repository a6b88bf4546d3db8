#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/scene/singleton_behaviour.h"
#include "engine/host/outside_sdks.h"

namespace vostrel {

/// The manager of one outside SDK, which it starts once.
template <class T>
class SdkBaseMgr : public SingletonBehaviour<T> {
 public:
  void Init() {
    if (!std::exchange(_isInit, true)) InitSDK();
  }

 protected:
  virtual void InitSDK() {}

 private:
  bool _isInit = false;
};

class FirebaseMgr final : public SdkBaseMgr<FirebaseMgr> {
 protected:
  void InitSDK() override;
};

class AppsFlyerMgr final : public SdkBaseMgr<AppsFlyerMgr> {};

/// Logs app events, and keeps those that come before the SDK is ready.
class FacebookMgr final : public SdkBaseMgr<FacebookMgr> {
 public:
  /// Without a key or a value, the event has no parameters.
  void LogEvent(std::string name, std::optional<std::string> key, std::optional<std::string> value);
  void LogEvent(std::string name, AppEventParameters parameters);
  void TrackEvent(std::string name, std::optional<AppEventParameters> parameters);
  /// Sends what was kept: first the events without parameters, then the others.
  void TrackStoredEvent();

 protected:
  void InitSDK() override;

 private:
  void _InitFBCallback();
  static void _OnHideGame(bool isGameShown);

  std::vector<std::string> _storedEvent;
  std::vector<std::pair<std::string, AppEventParameters>> _storedComplexEvent;
};

/// The front of the outside SDKs.
class SdkMgr {
 public:
  static void Init();
  static void FacebookLogEvent(std::string name, std::optional<std::string> key, std::optional<std::string> value);
  static void FacebookLogEvent(std::string name, AppEventParameters parameters);
};

}  // namespace vostrel
