#pragma once

#include <memory>
#include <mutex>

#include "core/scene/singleton_behaviour.h"
#include "engine/base/signal.h"

namespace vostrel {

/// A signal that any thread may subscribe to and withdraw from. Each change replaces the whole list.
template <class... Args>
class AppEvent {
 public:
  void Add(const Delegate<void(Args...)>& listener) {
    Change([&](List& list) { list.Add(listener); });
  }
  void Remove(const Delegate<void(Args...)>& listener) {
    Change([&](List& list) { list.Remove(listener); });
  }

 private:
  friend class AppMonitor;
  using List = Signal<Args...>;

  template <class Edit>
  void Change(Edit edit) {
    std::scoped_lock lock(_mutex);
    auto list = std::make_shared<List>(*_list);
    edit(*list);
    _list = std::move(list);
  }
  void Clear() {
    Change([](List& list) { list.Clear(); });
  }
  void Raise(Args... args) {
    std::unique_lock lock(_mutex);
    const std::shared_ptr<const List> list = _list;
    lock.unlock();
    (*list)(args...);
  }

  std::mutex _mutex;
  std::shared_ptr<const List> _list = std::make_shared<List>();
};

/// Passes the application's notifications on, on the main thread, to code that is no component.
class AppMonitor : public SingletonBehaviour<AppMonitor> {
 public:
  /// Called once as the application loads. Until then no event is raised.
  static void HookAppHandler() { Instance(); }

  static AppEvent<>& OnAppQuit();
  static AppEvent<bool>& OnAppPause();
  static AppEvent<bool>& OnAppFocus();
  /// Before the root object's late update.
  static AppEvent<>& OnLateUpdateEvent();

 private:
  void OnApplicationQuit() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnLateUpdate() override;

  int lateUpdateOrder() const override { return -1; }
  /// After the root object, whose scripts may still store something, and before the log closes.
  int quitOrder() const override { return 1; }
};

}  // namespace vostrel
