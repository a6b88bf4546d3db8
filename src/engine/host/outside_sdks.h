#pragma once

// What the client calls of the outside SDKs. None is linked: the desktop's stand-ins send nothing anywhere.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/delegate.h"

namespace vostrel {

using AppEventParameters = std::map<std::string, std::string>;

/// The stand-in becomes ready in the next frame and writes the events to the log.
class FacebookSdk {
 public:
  static FacebookSdk& Current();
  static void SetCurrent(FacebookSdk& sdk);
  virtual ~FacebookSdk() = default;

  virtual bool isInitialized() const = 0;
  /// `onHide` is told whether the game is shown, when the SDK covers or uncovers it.
  virtual void Init(Action onComplete, Delegate<void(bool isGameShown)> onHide) = 0;
  virtual void ActivateApp() = 0;
  virtual void LogAppEvent(std::string_view name, const std::optional<AppEventParameters>& parameters) = 0;
};

/// The stand-in finds the dependencies missing.
class FirebaseSdk {
 public:
  enum class DependencyStatus { Available, NotAvailable };

  static FirebaseSdk& Current();
  static void SetCurrent(FirebaseSdk& sdk);
  virtual ~FirebaseSdk() = default;

  /// The continuation runs on a worker thread.
  virtual void CheckAndFixDependencies(Delegate<void(DependencyStatus)> continuation) = 0;
  virtual void TakeDefaultApp() = 0;
};

}  // namespace vostrel
