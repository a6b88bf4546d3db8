#pragma once

#include <chrono>
#include <string>

#include <sys/types.h>

namespace vostrel {

/// A server on loopback that answers a request for "res_list.json" with `list` at once and any other with `archive`,
/// four bytes at a time with `pause` after each, or with the list at that pace too. It lives in a process of its own
/// until this is destroyed.
class TricklingServer {
 public:
  TricklingServer(const std::string& list, const std::string& archive, bool isListSlow,
                  std::chrono::microseconds pause = std::chrono::seconds(1));
  ~TricklingServer();
  TricklingServer(const TricklingServer&) = delete;
  TricklingServer& operator=(const TricklingServer&) = delete;

  /// As in "http://127.0.0.1:40123".
  const std::string& address() const { return _address; }

 private:
  std::string _address;
  pid_t _process = 0;
};

}  // namespace vostrel
