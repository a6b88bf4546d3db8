#pragma once

#include <cstdint>
#include <optional>

namespace vostrel {

/// A moment in UTC, by the calendar, with the day's place in its week and year as Lua's date tables give them.
struct DateTime {
  int year = 1970;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  /// From 1 for Sunday: 1970-01-01 was a Thursday.
  int weekDay = 5;
  /// From 1 for the first of January.
  int yearDay = 1;
  /// UTC has no daylight saving.
  bool isDst = false;
};

/// The client's two millisecond clocks, and the server's clock, which a heartbeat keeps in step.
class TimeMgr {
 public:
  /// Milliseconds from a heartbeat's response to the next request.
  static constexpr int SYNC_TIME = 10000;
  /// Milliseconds that a request waits for its response.
  static constexpr int SYNC_TIME_OUT = 3000;
  /// A response within this many seconds of the last one applied is not applied.
  static constexpr int DELAY_ERROR = 1;

  static void Init();
  /// Advances the server clock; once a frame.
  static void Update();
  static void OnPause();
  static void OnResume();
  /// Freezes the server clock and stops the heartbeat until the next connection.
  static void OnLogoutGame(int type);

  /// Since the application started, not counting the time that the game was paused.
  static int64_t clientStartup();
  /// Since the application started.
  static int64_t realClientStartup();
  /// Unix time; 0 until the first heartbeat is answered.
  static int64_t serverMillisecond();
  static int64_t serverSecond();
  static int serverTimeZone();
  /// The moment from which the server's times count.
  static DateTime clientUnixUtcDateTime() { return {}; }

  /// Sends a heartbeat now, in place of the one that was due, and starts a time-out unless one is running.
  static void _SendHeartBeatReq();
  /// Takes a heartbeat's response: the server's Unix second whole, of the time zone the low 32 bits.
  static void _OnSysHeartBeat(int64_t serverTimeTick, std::optional<int64_t> timeZone);
};

}  // namespace vostrel
