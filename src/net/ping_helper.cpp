/*
 * A repeating timer either polls the one ping in flight or, when there is none, counts ticks until
 * the next ping is due.
 */
#include "net/ping_helper.h"

#include "core/time/timer_heap.h"

namespace vostrel {
namespace {

constexpr int kTickMilliseconds = 500;
// Only ticks without a ping in flight are counted, so 6 ticks of 500 ms put about 3000 ms between
// an answer and the next ping.
constexpr int kTicksBetweenPings = 6;

}  // namespace

void PingHelper::Begin(std::string host) {
  if (_isBegin || host.empty()) return;
  _host = std::move(host);
  _isBegin = true;
  _ping.emplace(_host);
  _timerId = StaticTimerHeap::AddMillisecondTimer(kTickMilliseconds, kTickMilliseconds, {this, &PingHelper::_OnUpdate});
}

void PingHelper::Stop() {
  if (!_isBegin) return;
  _isBegin = false;
  _latency = 0;
  StaticTimerHeap::RemoveTimer(_timerId);
  _ping.reset();
}

void PingHelper::_OnUpdate() {
  if (_ping) {
    if (const std::optional<int> roundTrip = _ping->Poll()) {
      _latency = *roundTrip;
      _ping.reset();
    }
  } else if (++_nextTime >= kTicksBetweenPings) {
    _nextTime = 0;
    _ping.emplace(_host);
  }
}

}  // namespace vostrel
