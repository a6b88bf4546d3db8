/*
 * Carries out the small services offered to scripts: prefixed log lines, platform and version
 * facts, a fixed-step update timer and one-wait routines. Most of them pass straight through to a
 * native service. The timer is the exception: `Init` fills one process-wide `Schedule`, and each
 * `Tick` compares it with the client clock to decide how many steps to run.
 */
#include "script/lua_utilities.h"

#include "app/services/time_mgr.h"
#include "core/entity/id_utility.h"
#include "core/log/log.h"
#include "engine/base/immortal.h"
#include "engine/host/host_settings.h"
#include "engine/loop/application.h"
#include "res/load/res_mgr.h"
#include "res/update/res_helper.h"
#include "res/update/res_monitor.h"
#include "script/lua_mgr.h"

namespace vostrel {
namespace {

constexpr int64_t kStepMilliseconds = 50;
constexpr int64_t kCatchUpMilliseconds = 150;

struct Schedule {
  LuaFunction update;
  int64_t nextUpdateTime = 0;
};

}  // namespace

void LuaLog::Dbg(std::string_view varLog) { Log::Dbg("[Lua] {0}", ScriptText{varLog}); }
void LuaLog::Info(std::string_view varLog) { Log::Info("[Lua] {0}", ScriptText{varLog}); }
void LuaLog::Warn(std::string_view varLog) { Log::Warn("[Lua] {0}", ScriptText{varLog}); }

void LuaLog::Err(std::string_view varLog, lua_State* caller) {
  // A count of 0 leaves the stack values out, so what follows the message is just the traceback,
  // or nothing while `LuaMgr::printTrace` is off.
  Log::Err("[Lua] {0}{1}", ScriptText{varLog}, LuaMgr::stackString(caller, 0));
}

int LuaHelper::platform() { return HostSettings::Current().platformNumber; }
std::string LuaHelper::platformName() { return HostSettings::Current().platformName; }
std::string LuaHelper::GetVersionDesc() { return ResMgr::GetCodeDesc(ResMonitor::Instance().gameVersion()); }
std::string LuaHelper::GetResCodeDesc() { return ResMgr::GetCodeDesc(ResMonitor::Instance().resCode()); }
std::string LuaHelper::GetUniqueRid() { return IdUtility::GetUniqueRid(); }
void LuaHelper::QuitGame() { Application::Quit(); }
void LuaHelper::UploadRecentLog(std::string_view why) { ResHelper::UploadRecentLog(why); }

void LuaOptimizeTimer::Init(LuaFunction func) { Immortal<Schedule>() = {std::move(func), nowTime()}; }

int64_t LuaOptimizeTimer::nowTime() { return TimeMgr::clientStartup(); }

void LuaOptimizeTimer::Tick() {
  Schedule& schedule = Immortal<Schedule>();
  if (!schedule.update) return;
  const int64_t now = nowTime();
  // Settled once, before any step shortens the lag. With a step due at 1000, a tick at 1120 runs
  // that one and leaves 1050 due; a tick at 1160 runs 1000, 1050, 1100 and 1150.
  const bool catchesUp = now - schedule.nextUpdateTime >= kCatchUpMilliseconds;
  while (now >= schedule.nextUpdateTime) {
    schedule.update.Call(static_cast<double>(schedule.nextUpdateTime));
    // Moved on after the call returns, so a step that throws stays due.
    schedule.nextUpdateTime += kStepMilliseconds;
    if (!catchesUp) break;
  }
}

Routine LuaRoutine::WaitForEndOfFrame() { co_await EndOfFrame{}; }
Routine LuaRoutine::WaitForFixUpdate() { co_await FixedStep{}; }
Routine LuaRoutine::WaitForSeconds(float varTime) { co_await Seconds{varTime}; }

}  // namespace vostrel
