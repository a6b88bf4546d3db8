/*
 * Offers logging, client helpers, function registration and the timer's clock to Lua as four
 * classes. Most entries call straight into the C++ functions, and lambdas stand in where an
 * argument or a result needs another form.
 */
#include "engine/lua/lua_binder.h"
#include "script/lua_mgr.h"
#include "script/lua_utilities.h"

namespace vostrel {
namespace {

const LuaBinding kBinding([](LuaBinder& lua) {
  // Err passes on the Lua state itself, so LuaLog reads the remaining arguments there.
  lua.Class("LuaLog")
      .Function<&LuaLog::Dbg>("Dbg")
      .Function<&LuaLog::Info>("Info")
      .Function<&LuaLog::Warn>("Warn")
      .Function("Err", [](std::string_view varLog, LuaArgs rest) { LuaLog::Err(varLog, rest.lua()); });

  // Of these properties only isDebug can be written; it is a variable, hence the pair of lambdas.
  lua.Class("LuaHelper")
      .Function<&LuaHelper::GetVersionDesc>("GetVersionDesc")
      .Function<&LuaHelper::GetResCodeDesc>("GetResCodeDesc")
      .Function<&LuaHelper::UploadRecentLog>("UploadRecentLog")
      .Function<&LuaHelper::GetUniqueRid>("GetUniqueRid")
      .Function<&LuaHelper::QuitGame>("QuitGame")
      .StaticProperty<&LuaHelper::isEditor>("isEditor")
      .StaticProperty<&LuaHelper::platform>("platform")
      .StaticProperty<&LuaHelper::platformName>("platformName")
      .StaticProperty(
          "isDebug", [] { return LuaHelper::isDebug; }, [](bool isDebug) { LuaHelper::isDebug = isDebug; });

  lua.Class("LuaFuncInject")
      .Function<Overload<void(std::string_view, LuaFunction)>(&LuaFuncInject::RegisterFunc)>("RegisterFunc")
      .Function<Overload<void(std::string_view)>(&LuaFuncInject::RegisterFunc)>("RegisterFunc");

  // Cast to a double so that scripts get a plain number they can calculate with; whole values are
  // exact up to 2^53.
  lua.Class("LuaOptimizeTimer").Function<&LuaOptimizeTimer::Init>("Init").StaticProperty("nowTime", [] {
    return static_cast<double>(LuaOptimizeTimer::nowTime());
  });
});

}  // namespace
}  // namespace vostrel
