#pragma once

#include <optional>
#include <string>

#include "engine/io/ping.h"
#include "engine/scene/component.h"

namespace vostrel {

/// Pings a host, and again three seconds after each answer. Nothing in the client starts one.
class PingHelper : public Component {
 public:
  /// The last round trip in milliseconds; 0 before the first and after `Stop`.
  static int latency() { return _latency; }
  static void SetLatency(int milliseconds) { _latency = milliseconds; }

  /// Does nothing while it runs, or for an empty host.
  void Begin(std::string host);
  void Stop();

 private:
  void _OnUpdate();

  static inline int _latency = 0;
  bool _isBegin = false;
  int _timerId = 0;
  int _nextTime = 0;
  std::string _host;
  std::optional<Ping> _ping;
};

}  // namespace vostrel
