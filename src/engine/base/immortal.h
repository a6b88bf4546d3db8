#pragma once

namespace vostrel {

/// The process's one `T`, built on first use and never destroyed, so that no service depends on the order of static
/// destructors. It stays reachable, so the leak checker does not count it.
template <class T>
T& Immortal() {
  static T* const instance = new T();
  return *instance;
}

}  // namespace vostrel
