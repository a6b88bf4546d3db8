#include "script/lua_events.h"

#include <unordered_map>

#include "engine/base/format.h"
#include "engine/base/immortal.h"

namespace vostrel {
namespace {

void PushText(lua_State* lua, const EventArg& arg) {
  const auto text = arg.As<std::string_view>();
  text.data() ? PushLua(lua, text) : PushLua(lua, nullptr);
}

void PushBytes(lua_State* lua, const EventArg& arg) {
  const auto bytes = arg.As<EventBytes>();
  PushLua(lua, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace

struct LuaSubscriber::Pushers {
  Pushers() { Add<bool, uint8_t, int16_t, int, int64_t, uint64_t, float, double, LuaValue>(); }

  template <class... Types>
  void Add() {
    (byType.emplace(&typeid(Types), &_Push<Types>), ...);
  }

  std::unordered_map<const std::type_info*, Pusher> byType{{&typeid(std::string_view), &PushText},
                                                           {&typeid(EventBytes), &PushBytes}};
};

void LuaSubscriber::_AllowArgument(const std::type_info& type, Pusher push) {
  Immortal<Pushers>().byType[&type] = push;
}

void LuaSubscriber::Call(int evId, EventArgs args) {
  LuaCall call;
  if (!call.PushFunction(_handler)) return;
  if (_self) PushLua(call.lua(), _self);
  PushLua(call.lua(), evId);
  const auto& pushers = Immortal<Pushers>().byType;
  for (const EventArg& arg : args) {
    const auto pusher = pushers.find(&arg.type());
    if (pusher == pushers.end())
      throw LuaError(Format("scripts cannot take an argument of type {0}", arg.type().name()));
    pusher->second(call.lua(), arg);
  }
  call.Run();
}

bool LuaSubscriber::Equals(const EventSubscriber& other) const {
  const auto* subscriber = dynamic_cast<const LuaSubscriber*>(&other);
  return subscriber && _handler && _handler == subscriber->_handler;
}

std::string LuaSubscriber::ToString() const {
  if (!_self) return "EventMgr+_EventHandler";
  // The bus asks while it reports a failure, so a table's failing __tostring must not end the delivery.
  try {
    return Format("LuaObj:{0}", _self.ToString());
  } catch (const LuaError&) {
    return "LuaObj:table";
  }
}

}  // namespace vostrel
