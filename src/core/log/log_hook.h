#pragma once

#include <string_view>

#include "core/log/log.h"
#include "core/scene/singleton_behaviour.h"
#include "engine/base/engine_log.h"

namespace vostrel {

/// The bridge from the engine's log to the device's log library, which writes the files in `Env::Path::logPath`.
class LogHook {
 public:
  /// Called once as the application loads, on the main thread: opens the library and sends it every line from then on.
  /// Throws `JavaError` when the library does not open.
  static void HookLogHandler();

 private:
  friend class LogObject;

  static void Open();
  /// Hands the line on unless it is one of a flood (`RepeatedLines`).
  static void Write(LogKind kind, std::string_view line);
  static void Send(LogKind kind, std::string_view line);
  static void OnLogLvChanged(Loglevels level);
  static void FlushLog(bool isSync);
  static void OnAppQuit();
};

/// Flushes the log whenever the application pauses or resumes, and closes it at the quit.
class LogObject : public SingletonBehaviour<LogObject> {
 public:
  bool isPause() const { return _isPause; }
  void FlushLog(bool isSync) { LogHook::FlushLog(isSync); }

 private:
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  /// Last, so that what the others say at the quit is kept.
  int quitOrder() const override { return 100; }

  bool _isPause = false;
};

}  // namespace vostrel
