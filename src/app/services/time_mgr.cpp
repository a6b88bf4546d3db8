#include "app/services/time_mgr.h"

#include <cstdlib>
#include <utility>

#include "app/services/time_provider.h"
#include "core/log.h"
#include "core/timer_heap.h"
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

struct ServerClock {
  bool isSynchronised = false;
  int syncSecond = 0;
  int64_t syncMillisecond = 0;
  /// `realClientStartup` when the sync was applied.
  int64_t syncedAt = 0;
  int64_t millisecond = 0;
  int timeZone = 0;
  int syncTimerId = 0;
  int timeOutTimerId = 0;
};

constinit ServerClock server;

void CancelTimer(int& timerId) { StaticTimerHeap::RemoveTimer(std::exchange(timerId, 0)); }

void StopHeartbeat() {
  CancelTimer(server.syncTimerId);
  CancelTimer(server.timeOutTimerId);
}

void OnSyncTimeOut() {
  server.timeOutTimerId = 0;
  Log::Err("Network heartbeat Timeout ...");
  EventMgr::Notify(EventId::CS_HeartbeatTimeout);
}

void OnSyncServerTime(int serverTimeStamp) {
  if (server.isSynchronised && std::abs(int64_t{serverTimeStamp} - server.syncSecond) <= TimeMgr::DELAY_ERROR) return;
  server.syncSecond = serverTimeStamp;
  server.syncMillisecond = int64_t{serverTimeStamp} * 1000 + NetMgr::GetLatency();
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
  if (server.isSynchronised) server.millisecond = server.syncMillisecond + (realClientStartup() - server.syncedAt);
}

void TimeMgr::OnPause() { Immortal<Clocks>().pausable.OnPause(); }
void TimeMgr::OnResume() { Immortal<Clocks>().pausable.OnResume(); }

void TimeMgr::OnLogoutGame(int) {
  server.isSynchronised = false;
  StopHeartbeat();
}

int64_t TimeMgr::clientStartup() { return Immortal<Clocks>().pausable.NowMillisecond(); }
int64_t TimeMgr::realClientStartup() { return Immortal<Clocks>().real.NowMillisecond(); }
int64_t TimeMgr::serverMillisecond() { return server.millisecond; }
int TimeMgr::serverSecond() { return static_cast<int>(server.millisecond / 1000); }
int TimeMgr::serverTimeZone() { return server.timeZone; }

void TimeMgr::_SendHeartBeatReq() {
  CancelTimer(server.syncTimerId);
  NetMgr::Send<SYSTEM_CS_HEARTBEAT>({}, [](const SYSTEM_CS_HEARTBEAT::response& response) {
    _OnSysHeartBeat(response.serverTimeTick.value_or(0), response.timeZone);
  });
  if (server.timeOutTimerId != 0) return;
  server.timeOutTimerId = StaticTimerHeap::AddMillisecondTimer(SYNC_TIME_OUT, 0, &OnSyncTimeOut);
}

void TimeMgr::_OnSysHeartBeat(int64_t serverTimeTick, std::optional<int64_t> timeZone) {
  StopHeartbeat();
  if (timeZone) server.timeZone = static_cast<int>(*timeZone);
  OnSyncServerTime(static_cast<int>(serverTimeTick));
  server.syncTimerId = StaticTimerHeap::AddMillisecondTimer(SYNC_TIME, 0, &_SendHeartBeatReq);
  EventMgr::Notify(EventId::CS_OnSyncServerTime, server.syncSecond, server.timeZone);
}

}  // namespace vostrel
