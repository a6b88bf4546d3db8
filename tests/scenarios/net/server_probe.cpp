// Lets a scenario start a game server, which runs until the client exits.

#include <list>

#include "engine/lua/lua_binder.h"
#include "support/dev_server.h"

namespace vostrel {
namespace {

const LuaBinding kBinding([](LuaBinder& lua) {
  lua.Class("Scenario").Function("StartServer", [](const std::string& program) {
    static std::list<DevServer> servers;
    return servers.emplace_back(std::vector<std::string>(), program).port();
  });
});

}  // namespace
}  // namespace vostrel
