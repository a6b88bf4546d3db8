#include <map>

#include "app/services/time_mgr.h"
#include "engine/lua/lua_binder.h"

namespace vostrel {
namespace {

/// With the field names of Lua's own date tables.
std::map<std::string_view, int> ToTable(const DateTime& time) {
  return {{"year", time.year}, {"month", time.month}, {"day", time.day},
          {"hour", time.hour}, {"min", time.minute},  {"sec", time.second}};
}

const LuaBinding kBinding([](LuaBinder& lua) {
  lua.Class("TimeMgr")
      .Function<&TimeMgr::OnLogoutGame>("OnLogoutGame")
      .Function<&TimeMgr::Update>("Update")
      .Function<&TimeMgr::_SendHeartBeatReq>("_SendHeartBeatReq")
      .StaticProperty<&TimeMgr::clientStartup>("clientStartup")
      .StaticProperty<&TimeMgr::realClientStartup>("realClientStartup")
      .StaticProperty<&TimeMgr::serverMillisecond>("serverMillisecond")
      .StaticProperty("serverSecond", [] { return static_cast<double>(TimeMgr::serverSecond()); })
      .StaticProperty<&TimeMgr::serverTimeZone>("serverTimeZone")
      .StaticProperty("clientUnixUtcDateTime", [] { return ToTable(TimeMgr::clientUnixUtcDateTime()); });
});

}  // namespace
}  // namespace vostrel
