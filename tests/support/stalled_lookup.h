#pragma once

// A name server that does not answer. This replaces `getaddrinfo`, so only one file of a program may include it.

#include <atomic>
#include <chrono>
#include <string_view>
#include <thread>

#include <dlfcn.h>
#include <netdb.h>

namespace vostrel {

/// A look-up of `kHost` hangs while one of these lives, for 20 s at most, and then fails.
struct StalledLookup {
  static constexpr char kHost[] = "stalled.test";

  StalledLookup() { isStalling = true; }
  ~StalledLookup() {
    isStalling = false;
    isWaiting.wait(true);
  }

  static int Wait() {
    isWaiting = true;
    for (int i = 0; i < 2000 && isStalling; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    isWaiting = false;
    isWaiting.notify_all();
    return EAI_AGAIN;
  }

  static inline std::atomic<bool> isStalling = false;
  static inline std::atomic<bool> isWaiting = false;
};

}  // namespace vostrel

// NOLINTNEXTLINE(misc-definitions-in-headers)
extern "C" int getaddrinfo(const char* host, const char* service, const addrinfo* hints, addrinfo** found) {
  if (host && std::string_view(host) == vostrel::StalledLookup::kHost) return vostrel::StalledLookup::Wait();
  return reinterpret_cast<decltype(&getaddrinfo)>(dlsym(RTLD_NEXT, "getaddrinfo"))(host, service, hints, found);
}
