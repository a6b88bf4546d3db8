/*
 * Gives Lua the clock and heartbeat functions of TimeMgr, and teaches the binder to turn a
 * DateTime into a Lua table. The converter is a template specialization, so it has to be declared
 * before any code that would instantiate it, which is why it stands ahead of the binding.
 */
#include "app/services/time_mgr.h"
#include "engine/lua/lua_binder.h"

namespace vostrel {

/// A table with the fields of Lua's own date tables.
template <>
struct LuaConvert<DateTime> {
  // Values cross unshifted: whatever numbering DateTime uses for month, weekDay and yearDay is
  // what scripts read.
  static void Push(lua_State* lua, const DateTime& time) {
    LuaStack::PushTable(lua);
    // The key goes on the stack before its value, and StoreField then files the pair in the table
    // pushed first.
    const auto field = [lua](std::string_view name, const auto& value) {
      PushLua(lua, name);
      PushLua(lua, value);
      LuaStack::StoreField(lua);
    };
    field("year", time.year);
    field("month", time.month);
    field("day", time.day);
    field("hour", time.hour);
    field("min", time.minute);
    field("sec", time.second);
    field("wday", time.weekDay);
    field("yday", time.yearDay);
    field("isdst", time.isDst);
  }
};

namespace {

const LuaBinding kBinding([](LuaBinder& lua) {
  // serverSecond goes through a lambda that makes it a double, which holds whole numbers exactly
  // up to 2^53.
  lua.Class("TimeMgr")
      .Function<&TimeMgr::OnLogoutGame>("OnLogoutGame")
      .Function<&TimeMgr::Update>("Update")
      .Function<&TimeMgr::_SendHeartBeatReq>("_SendHeartBeatReq")
      .StaticProperty<&TimeMgr::clientStartup>("clientStartup")
      .StaticProperty<&TimeMgr::realClientStartup>("realClientStartup")
      .StaticProperty<&TimeMgr::serverMillisecond>("serverMillisecond")
      .StaticProperty("serverSecond", [] { return static_cast<double>(TimeMgr::serverSecond()); })
      .StaticProperty<&TimeMgr::serverTimeZone>("serverTimeZone")
      .StaticProperty<&TimeMgr::clientUnixUtcDateTime>("clientUnixUtcDateTime");
});

}  // namespace
}  // namespace vostrel
