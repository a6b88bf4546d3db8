#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "engine/base/delegate.h"

namespace vostrel {

/// A list of listeners, called in the order of adding. A call goes to those that were listening when it began, whatever
/// they add, remove or destroy meanwhile (the signal itself included), except any whose owner has gone. An exception
/// from a listener ends the call.
template <class... Args>
class Signal {
 public:
  using Listener = Delegate<void(Args...)>;

  void Add(Listener listener) {
    std::erase_if(_listeners, [](const Listener& old) { return !old; });
    if (listener) _listeners.push_back(std::move(listener));
  }

  /// Removes the last listener that equals this one.
  void Remove(const Listener& listener) {
    for (size_t i = _listeners.size(); i-- > 0;) {
      if (_listeners[i] == listener) {
        _listeners.erase(_listeners.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
  }

  void Clear() { _listeners.clear(); }
  /// Room for `count` listeners, which a pooled owner keeps across its uses.
  void Reserve(size_t count) { _listeners.reserve(count); }
  bool empty() const { return _listeners.empty(); }

  void operator()(Args... args) const {
    const size_t count = _listeners.size();
    if (count == 0) return;
    if (count > kCopiedToStack) {
      for (const Listener& listener : std::vector(_listeners)) listener(args...);
      return;
    }
    std::array<Listener, kCopiedToStack> copy;
    for (size_t i = 0; i < count; ++i) copy[i] = _listeners[i];
    for (size_t i = 0; i < count; ++i) copy[i](args...);
  }

 private:
  static constexpr size_t kCopiedToStack = 4;

  std::vector<Listener> _listeners;
};

}  // namespace vostrel
