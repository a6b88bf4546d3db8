#pragma once

#include <array>
#include <memory>
#include <utility>

#include "events/event_id.h"
#include "events/event_subscriber.h"
#include "events/native_subscriber.h"

namespace vostrel {

/// The event bus, for the main thread. Raising an id calls its subscribers at once, in the order of subscribing; one
/// that fails, or whose parameter types are not exactly the arguments', is logged and the others still run.
///
///     EventMgr::Register<&SceneMgr::OnSwitchScene>(EventId::SwitchScene, this);
///     EventMgr::Notify(EventId::SwitchScene, sceneId);
///
/// What is subscribed or dropped during a delivery takes effect when the outermost delivery ends, except that a
/// withdrawn subscriber is not called again. A subscription also ends with its `Tracked` owner.
class EventMgr {
 public:
  /// Subscribes a function, or a method of `object`. Log lines show its name.
  template <auto kFunction>
  static void Register(int evId, auto*... object) {
    Register(evId, MakeSubscriber(Delegate(object..., kFunction), CallbackName::Of<kFunction>()));
  }
  template <auto kFunction>
  static void UnRegister(int evId, auto*... object) {
    UnRegister(evId, Delegate(object..., kFunction));
  }

  /// Subscribes a delegate, or anything that one is deduced from.
  template <DelegateSource F>
  static void Register(int evId, F handler) {
    Register(evId, MakeSubscriber(Delegate(std::move(handler))));
  }
  template <DelegateSource F>
  static void UnRegister(int evId, F handler) {
    UnRegister(evId, MakeSubscriber(Delegate(std::move(handler))));
  }

  /// Subscribes any other kind of subscriber, or withdraws the one that equals it.
  static void Register(int evId, std::unique_ptr<EventSubscriber> subscriber);
  static void UnRegister(int evId, std::unique_ptr<EventSubscriber> subscriber);

  static void UnRegisterId(int evId);
  static void UnRegisterAll();

  /// The arguments are copies, since one subscriber may change or free their source before the next is called. What a
  /// view shows must outlast the delivery.
  template <class... Args>
  static void Notify(int evId, Args... args) {
    Deliver(evId, std::array<EventArg, sizeof...(Args)>{EventArg::Of<EventValue<Args>>(args)...});
  }

  /// Raises a script's numbers as the parameter types of the id's first native subscriber. Nothing is raised when there
  /// has been none, or unless each type is `double`, `bool`, `uint8_t`, `int16_t`, `int`, `int64_t` or `uint64_t`.
  static void NotifyFromLua(int evId, double arg1);
  static void NotifyFromLua(int evId, double arg1, double arg2);

  /// `Notify` for arguments whose types are known only at run time.
  static void Deliver(int evId, EventArgs args);
};

}  // namespace vostrel
