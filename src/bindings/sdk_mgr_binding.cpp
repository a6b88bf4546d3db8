/*
 * Offers SdkMgr to Lua, with two forms of event logging under one name: a name with an optional
 * key and value, or a name with a table of parameters. Values are turned into text before they
 * reach SdkMgr.
 */
#include "app/services/sdk_mgr.h"
#include "engine/lua/lua_binder.h"

namespace vostrel {
namespace {

void LogWithValue(std::string name, std::optional<std::string> key, const LuaValue& value) {
  // An empty value goes on as nullopt, not as text.
  SdkMgr::FacebookLogEvent(std::move(name), std::move(key), value ? std::optional(value.ToString()) : std::nullopt);
}

void LogWithTable(std::string name, const std::map<std::string, LuaValue>& table) {
  AppEventParameters parameters;
  for (const auto& [key, value] : table) parameters.emplace(key, value.ToString());
  SdkMgr::FacebookLogEvent(std::move(name), std::move(parameters));
}

const LuaBinding kBinding([](LuaBinder& lua) {
  lua.Class("SdkMgr")
      .Function<&SdkMgr::Init>("Init")
      .Function<&LogWithValue>("FacebookLogEvent", nullptr, nullptr)
      .Function<&LogWithTable>("FacebookLogEvent");
});

}  // namespace
}  // namespace vostrel
