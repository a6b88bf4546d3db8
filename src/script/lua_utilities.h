#pragma once

// The small services that exist for the scripts' sake.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/loop/routine.h"
#include "engine/lua/lua_value.h"

namespace vostrel {

/// The log, with "[Lua] " before each line.
class LuaLog {
 public:
  static void Dbg(std::string_view varLog);
  static void Info(std::string_view varLog);
  static void Warn(std::string_view varLog);
  /// Adds the traceback of the calling Lua thread.
  static void Err(std::string_view varLog, lua_State* caller);
};

/// Facts about the platform and the build.
class LuaHelper {
 public:
  static bool isEditor() { return false; }
  static int platform();
  static std::string platformName();
  /// The application's version and the resource code, as dotted text.
  static std::string GetVersionDesc();
  static std::string GetResCodeDesc();
  static std::string GetUniqueRid();
  static void QuitGame();
  static void UploadRecentLog(std::string_view why);

  /// The scripts' own flag. It does not switch debug lines on.
  static inline bool isDebug = false;
};

/// Calls the scripts' update function once for every 50 ms of the client clock, with the time at which it was due.
class LuaOptimizeTimer {
 public:
  /// Replaces the function; its first step is due now.
  static void Init(LuaFunction func);
  static int64_t nowTime();
  /// A short lag is worked off at a step a frame, a long one at once. A step that throws is tried again.
  static void Tick();
};

/// Routines that wait once.
class LuaRoutine {
 public:
  static Routine WaitForEndOfFrame();
  static Routine WaitForFixUpdate();
  static Routine WaitForSeconds(float varTime);
};

}  // namespace vostrel
