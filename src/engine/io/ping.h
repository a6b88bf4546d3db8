#pragma once

#include <memory>
#include <optional>
#include <string>

namespace vostrel {

/// One ICMP echo to an IPv4 host. It never finishes when the host is unknown or silent, or where the system forbids it.
class Ping {
 public:
  explicit Ping(std::string host);

  /// The round trip in milliseconds, once the reply has come. It is timed by the system, however late this is asked.
  std::optional<int> Poll();

 private:
  struct Echo;
  std::shared_ptr<Echo> _echo;
};

}  // namespace vostrel
