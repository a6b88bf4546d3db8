/*
 * Carries events between Lua and EventMgr. Going out, a script's arguments are turned into C++
 * values by their Lua type; coming in, a script's handler is wrapped as a subscriber. Arguments
 * that fit no form raise a LuaError that names the member called.
 */
#include "app/services/game_init_state.h"
#include "engine/lua/lua_binder.h"
#include "events/event_mgr.h"
#include "script/lua_events.h"

namespace vostrel {
namespace {

[[noreturn]] void Refuse(const std::string& member) {
  throw LuaError("invalid arguments to method: EventMgr." + member);
}

// The Lua type picks the C++ type that subscribers are sent: a plain number goes as an int, a
// 64-bit integer keeps its sign and width, and nil takes the same path as a string. Tables and
// other kinds travel as a LuaValue.
void NotifyWithValue(int evId, LuaArgs args) {
  switch (args.type(0)) {
    case LuaType::Number:
      return EventMgr::Notify(evId, args.Get<int>(0));
    case LuaType::Boolean:
      return EventMgr::Notify(evId, args.Get<bool>(0));
    case LuaType::Int64:
      return EventMgr::Notify(evId, args.Get<int64_t>(0));
    case LuaType::UInt64:
      return EventMgr::Notify(evId, args.Get<uint64_t>(0));
    case LuaType::String:
    case LuaType::Nil:
      return EventMgr::Notify(evId, args.Get<std::string_view>(0));
    default:
      return EventMgr::Notify(evId, args.Get<LuaValue>(0));
  }
}

void NotifyFromLua(int evId, LuaArgs args) {
  if (args.size() == 0) return EventMgr::Notify(evId);
  if (args.size() == 1) return NotifyWithValue(evId, args);
  // Two values go as doubles, unlike a single number: a lone 3 is sent as an int, but 3 and 4 as
  // 3.0 and 4.0. Three or more are refused.
  if (args.size() == 2) return EventMgr::NotifyFromLua(evId, args.Get<double>(0), args.Get<double>(1));
  Refuse("NotifyFromLua");
}

/// The subscriber for a script's function or for a native callback that a script holds.
std::unique_ptr<EventSubscriber> ToSubscriber(const LuaValue& handler, const std::string& member) {
  if (const auto function = handler.As<LuaFunction>()) return std::make_unique<LuaSubscriber>(function);
  if (const auto callback = handler.As<Action>()) return MakeSubscriber(callback);
  Refuse(member);
}

// UnRegister wraps its handler afresh, so the subscriber it passes is never the object that
// Register made, and the two have to be matched by what they wrap.
const LuaBinding kBinding([](LuaBinder& lua) {
  lua.Enum<GameInitState>("GameInitState");
  LuaSubscriber::AllowArgument<GameInitState>();

  lua.Class("EventMgr")
      .Function<&NotifyFromLua>("NotifyFromLua")
      .Function("Notify", [](int evId) { EventMgr::Notify(evId); })
      .Function("Register",
                [](int evId, const LuaValue& handler) { EventMgr::Register(evId, ToSubscriber(handler, "Register")); })
      .Function("Register",
                [](int evId, const LuaTable& self, const LuaFunction& handler) {
                  // Checked here because this form does not go through ToSubscriber, which refuses
                  // an unusable handler for the others.
                  if (!handler) Refuse("Register");
                  EventMgr::Register(evId, std::make_unique<LuaSubscriber>(handler, self));
                })
      .Function(
          "UnRegister",
          [](int evId, const LuaValue& handler) { EventMgr::UnRegister(evId, ToSubscriber(handler, "UnRegister")); })
      .Function<&EventMgr::UnRegisterId>("UnRegisterId")
      .Function<&EventMgr::UnRegisterAll>("UnRegisterAll");
});

}  // namespace
}  // namespace vostrel
