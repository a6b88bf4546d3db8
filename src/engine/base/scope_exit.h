#pragma once

#include <utility>

namespace vostrel {

/// Runs a function when the scope is left, by any road.
template <class F>
class [[nodiscard]] ScopeExit {
 public:
  explicit ScopeExit(F action) : _action(std::move(action)) {}
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;
  ~ScopeExit() { _action(); }

 private:
  F _action;
};

/// Gives a flag or a depth a value for the length of a scope, then puts the old one back.
template <class T>
class [[nodiscard]] ScopedValue {
 public:
  ScopedValue(T& variable, std::type_identity_t<T> value)
      : _variable(variable), _old(std::exchange(variable, std::move(value))) {}
  ScopedValue(const ScopedValue&) = delete;
  ScopedValue& operator=(const ScopedValue&) = delete;
  ~ScopedValue() { _variable = std::move(_old); }

 private:
  T& _variable;
  T _old;
};

}  // namespace vostrel
