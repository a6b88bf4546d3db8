#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace vostrel {

/// Raw bytes as an event argument. They are good only while the delivery runs.
using EventBytes = std::span<const uint8_t>;

/// The type in which an argument travels and a subscriber takes it. Every kind of text is a `std::string_view`, absent
/// when its data is null.
template <class T>
using EventValue = std::conditional_t<std::is_convertible_v<T, std::string_view>, std::string_view, std::decay_t<T>>;

/// The type of an argument or a parameter. There is one for each type, so they compare by address.
using EventArgType = const std::type_info* const*;

template <class T>
inline constexpr const std::type_info* kEventTypeInfo = &typeid(T);
template <class T>
inline constexpr EventArgType kEventArgType = &kEventTypeInfo<T>;

/// A view of one argument of the event being delivered.
class EventArg {
 public:
  EventArg() = default;
  template <class T>
  static EventArg Of(const T& value) {
    return EventArg(kEventArgType<T>, &value);
  }

  const std::type_info& type() const { return **_type; }

  template <class T>
  bool Is() const {
    return _type == kEventArgType<T>;
  }
  /// Requires `Is<T>()`.
  template <class T>
  const T& As() const {
    return *static_cast<const T*>(_value);
  }

 private:
  EventArg(EventArgType type, const void* value) : _type(type), _value(value) {}

  EventArgType _type = nullptr;
  const void* _value = nullptr;
};

using EventArgs = std::span<const EventArg>;
using EventSignature = std::span<const EventArgType>;

/// One entry of an event's subscriber list: a native callback, or whatever else can take any arguments.
class EventSubscriber {
 public:
  virtual ~EventSubscriber() = default;

  /// Whatever this throws is logged, and the delivery goes on.
  virtual void Call(int evId, EventArgs args) = 0;
  virtual bool Equals(const EventSubscriber& other) const = 0;
  /// How log lines show the subscriber.
  virtual std::string ToString() const = 0;

  /// The parameter types of a subscriber that declares them. They must outlive it.
  virtual std::optional<EventSignature> signature() const { return std::nullopt; }
  /// Whether its owner is gone, which ends the subscription.
  virtual bool isExpired() const { return false; }
};

}  // namespace vostrel
