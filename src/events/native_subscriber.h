/*
 * Adapts a typed delegate to the untyped arguments of an event. MakeSubscriber deduces the
 * parameter types from the delegate, and Call checks count and types before it unpacks the
 * arguments by index. The callback's name serves for display and takes no part in comparison.
 */
#pragma once

#include <array>
#include <memory>
#include <utility>

#include "engine/base/delegate.h"
#include "events/event_subscriber.h"

namespace vostrel {

/// The class and the name of a subscribed function, as the compiler spells them.
class CallbackName {
 public:
  CallbackName() = default;
  template <auto kFunction>
  static CallbackName Of() {
    // The spelling includes the template argument, and its characters have static storage, so the
    // view stays valid for the whole run.
    return CallbackName(__PRETTY_FUNCTION__);
  }

  std::string ToString() const;

 private:
  explicit CallbackName(std::string_view signature) : _signature(signature) {}

  std::string_view _signature;
};

[[noreturn]] void ThrowInvalidEventCast(EventArgs args);

/// A subscriber that takes exactly the arguments `Params`.
template <class... Params>
class NativeSubscriber final : public EventSubscriber {
 public:
  NativeSubscriber(Delegate<void(Params...)> handler, CallbackName name) : _handler(std::move(handler)), _name(name) {}

  void Call(int /*evId*/, EventArgs args) override { _Call(args, std::index_sequence_for<Params...>()); }

  bool Equals(const EventSubscriber& other) const override {
    const auto* native = dynamic_cast<const NativeSubscriber*>(&other);
    // A subscriber with other parameter types fails the cast, so handlers are compared only when
    // their types agree.
    return native && native->_handler == _handler;
  }

  std::string ToString() const override { return _name.ToString(); }
  std::optional<EventSignature> signature() const override { return kSignature; }
  bool isExpired() const override { return !_handler; }

 private:
  static constexpr std::array<EventArgType, sizeof...(Params)> kSignature{kEventArgType<EventValue<Params>>...};

  template <size_t... kIndex>
  void _Call(EventArgs args, std::index_sequence<kIndex...>) const {
    // The count comes first, as it keeps the indexing in range. Without parameters the fold is
    // true, so an empty argument list fits.
    if (args.size() == sizeof...(Params) && (args[kIndex].template Is<EventValue<Params>>() && ...)) {
      _handler(args[kIndex].template As<EventValue<Params>>()...);
    } else if (_handler) {
      // Arguments that do not fit are an error only while the handler is set; an empty handler
      // lets them pass.
      ThrowInvalidEventCast(args);
    }
  }

  Delegate<void(Params...)> _handler;
  CallbackName _name;
};

// Holds for a callable from which Delegate can deduce its own template arguments.
template <class F>
concept DelegateSource = requires(F callable) { Delegate(std::move(callable)); };

template <class... Params>
std::unique_ptr<EventSubscriber> MakeSubscriber(Delegate<void(Params...)> handler, CallbackName name = {}) {
  return std::make_unique<NativeSubscriber<Params...>>(std::move(handler), name);
}

}  // namespace vostrel
