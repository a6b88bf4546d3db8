/*
 * Runs a pausable and a real millisecond clock, and a server clock that is carried forward from
 * the last heartbeat applied. Connecting sends a request; its response cancels the timers, sets
 * the server clock and books the next request. Update then moves the server clock by the real
 * clock, so a pause does not hold it back. All of it shares the one `server` state, and Init has
 * to come before the connection for the heartbeat to start with it.
 */
#include "app/services/time_mgr.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "app/services/time_provider.h"
#include "core/log/log.h"
#include "core/time/timer_heap.h"
#include "engine/base/immortal.h"
#include "engine/loop/time.h"
#include "events/event_mgr.h"
#include "net/net_mgr.h"

namespace vostrel {
namespace {

struct Clocks {
  TimeProvider pausable{Time::steadyMilliseconds()};
  RealTimeProvider real{Time::steadyMilliseconds()};
};

// A server's second beyond 2^53 either way is taken as 2^53: its milliseconds fit 64 bits, and it is exact in Lua.
constexpr int64_t kLargestSecond = int64_t{1} << 53;

struct ServerClock {
  bool isSynchronised = false;
  int64_t syncSecond = 0;
  int64_t syncMillisecond = 0;
  /// `realClientStartup` when the sync was applied.
  int64_t syncedAt = 0;
  int64_t millisecond = 0;
  int timeZone = 0;
  int syncTimerId = 0;
  int timeOutTimerId = 0;
};

constinit ServerClock server;

// The id is zeroed as it is handed over, since 0 stands for no timer in the checks here.
void CancelTimer(int& timerId) { StaticTimerHeap::RemoveTimer(std::exchange(timerId, 0)); }

void StopHeartbeat() {
  CancelTimer(server.syncTimerId);
  CancelTimer(server.timeOutTimerId);
}

void OnSyncTimeOut() {
  // This timer has fired, so its id is cleared; otherwise the next request would take it as still
  // running and start no time-out.
  server.timeOutTimerId = 0;
  Log::Err("Network heartbeat Timeout ...");
  EventMgr::Notify(EventId::CS_HeartbeatTimeout);
}

void OnSyncServerTime(int64_t serverTimeStamp) {
  serverTimeStamp = std::clamp(serverTimeStamp, -kLargestSecond, kLargestSecond);
  // Compared with the last second applied, not with the running clock: after 1000, a 1001 is
  // dropped and a 1002 is taken. The first response after a logout is taken whatever its distance.
  if (server.isSynchronised && std::abs(serverTimeStamp - server.syncSecond) <= TimeMgr::DELAY_ERROR) return;
  server.syncSecond = serverTimeStamp;
  // The latency is added to the server's stamp: second 1000 with a latency of 40 gives 1000040.
  server.syncMillisecond = serverTimeStamp * 1000 + NetMgr::GetLatency();
  server.millisecond = server.syncMillisecond;
  server.syncedAt = TimeMgr::realClientStartup();
  server.isSynchronised = true;
}

}  // namespace

void TimeMgr::Init() {
  Time::SetTimeScale(1);
  Time::SetFixedDeltaTime(0.1f);
  Immortal<Clocks>() = {};
  NetMgr::OnConnected().Add(&_SendHeartBeatReq);
  NetMgr::OnDisconnected().Add(&StopHeartbeat);
}

void TimeMgr::Update() {
  // Counted from the sync point instead of adding up frames, so no error builds up: 1000040 synced
  // at 500 reads 1000290 at 750.
  if (server.isSynchronised) server.millisecond = server.syncMillisecond + (realClientStartup() - server.syncedAt);
}

void TimeMgr::OnPause() { Immortal<Clocks>().pausable.OnPause(); }
void TimeMgr::OnResume() { Immortal<Clocks>().pausable.OnResume(); }

void TimeMgr::OnLogoutGame(int) {
  // Update now leaves the clock at its last value.
  server.isSynchronised = false;
  StopHeartbeat();
}

int64_t TimeMgr::clientStartup() { return Immortal<Clocks>().pausable.NowMillisecond(); }
int64_t TimeMgr::realClientStartup() { return Immortal<Clocks>().real.NowMillisecond(); }
int64_t TimeMgr::serverMillisecond() { return server.millisecond; }
int64_t TimeMgr::serverSecond() { return server.millisecond / 1000; }
int TimeMgr::serverTimeZone() { return server.timeZone; }

void TimeMgr::_SendHeartBeatReq() {
  CancelTimer(server.syncTimerId);
  NetMgr::Send<SYSTEM_CS_HEARTBEAT>({}, [](const SYSTEM_CS_HEARTBEAT::response& response) {
    _OnSysHeartBeat(response.serverTimeTick.value_or(0), response.timeZone);
  });
  // A time-out already running keeps its start, so repeated requests cannot put it off.
  if (server.timeOutTimerId != 0) return;
  server.timeOutTimerId = StaticTimerHeap::AddMillisecondTimer(SYNC_TIME_OUT, 0, &OnSyncTimeOut);
}

void TimeMgr::_OnSysHeartBeat(int64_t serverTimeTick, std::optional<int64_t> timeZone) {
  // Both timers go first, so that a single request is pending after the new one is booked below.
  StopHeartbeat();
  if (timeZone) server.timeZone = static_cast<int>(*timeZone);
  OnSyncServerTime(serverTimeTick);
  server.syncTimerId = StaticTimerHeap::AddMillisecondTimer(SYNC_TIME, 0, &_SendHeartBeatReq);
  // A double, which holds every second exactly and reaches scripts as a plain number, where an int64_t would not.
  EventMgr::Notify(EventId::CS_OnSyncServerTime, static_cast<double>(server.syncSecond), server.timeZone);
}

}  // namespace vostrel
