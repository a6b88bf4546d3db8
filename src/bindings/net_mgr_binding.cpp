/*
 * Offers the network connection to Lua under NetMgr's own names. Send goes through a lambda that
 * settles on the overload for raw text, as NetMgr also has a templated Send for typed messages.
 */
#include "engine/lua/lua_binder.h"
#include "net/net_mgr.h"

namespace vostrel {
namespace {

const LuaBinding kBinding([](LuaBinder& lua) {
  lua.Class("NetMgr")
      .Function<&NetMgr::Start>("Start")
      .Function<&NetMgr::SetConnectHandlers>("SetConnectHandlers")
      .Function<&NetMgr::Disconnect>("Disconnect")
      .Function("Send", [](std::string_view buff) { NetMgr::Send(buff); })
      .Function<&NetMgr::Quit>("Quit")
      .Function<&NetMgr::IsConnected>("IsConnected")
      .Function<&NetMgr::GetLatency>("GetLatency")
      .Function<&NetMgr::HttpReq>("HttpReq");
});

}  // namespace
}  // namespace vostrel
