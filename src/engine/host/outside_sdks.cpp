#include "engine/host/outside_sdks.h"

#include "engine/base/engine_log.h"
#include "engine/base/format.h"
#include "engine/base/immortal.h"
#include "engine/loop/async.h"

namespace vostrel {
namespace {

class DesktopFacebookSdk final : public FacebookSdk {
 public:
  bool isInitialized() const override { return _isInitialized; }

  // The flag is set just before `onComplete`, in the same posted task, so the callback finds the
  // SDK initialized. The second delegate is never called.
  void Init(Action onComplete, Delegate<void(bool)>) override {
    PostToMainThread([this, onComplete] {
      _isInitialized = true;
      onComplete();
    });
  }

  void ActivateApp() override {}

  void LogAppEvent(std::string_view name, const std::optional<AppEventParameters>& parameters) override {
    std::string line = Format("App event: {0}", name);
    // An event "win" with level 3 is logged as "App event: win level=3".
    for (const auto& [key, value] : parameters.value_or(AppEventParameters())) line += Format(" {0}={1}", key, value);
    EngineLog::Info(line);
  }

 private:
  bool _isInitialized = false;
};

class DesktopFirebaseSdk final : public FirebaseSdk {
 public:
  void CheckAndFixDependencies(Delegate<void(DependencyStatus)> continuation) override {
    RunInBackground([continuation] { continuation(DependencyStatus::NotAvailable); }, nullptr);
  }

  void TakeDefaultApp() override {}
};

// Not owned; null selects the desktop class.
FacebookSdk* facebook = nullptr;
FirebaseSdk* firebase = nullptr;

}  // namespace

FacebookSdk& FacebookSdk::Current() { return facebook ? *facebook : Immortal<DesktopFacebookSdk>(); }
void FacebookSdk::SetCurrent(FacebookSdk& sdk) { facebook = &sdk; }
FirebaseSdk& FirebaseSdk::Current() { return firebase ? *firebase : Immortal<DesktopFirebaseSdk>(); }
void FirebaseSdk::SetCurrent(FirebaseSdk& sdk) { firebase = &sdk; }

}  // namespace vostrel
