#pragma once

#include <typeinfo>

#include "engine/lua/lua_value.h"
#include "events/event_subscriber.h"

namespace vostrel {

/// A script's function on the event bus. It is called with its table if it has one, the event's id and the arguments.
/// Two are equal when their functions are, whatever their tables.
class LuaSubscriber final : public EventSubscriber {
 public:
  explicit LuaSubscriber(LuaFunction handler, LuaTable self = {})
      : _handler(std::move(handler)), _self(std::move(self)) {}

  void Call(int evId, EventArgs args) override;
  bool Equals(const EventSubscriber& other) const override;
  std::string ToString() const override;
  bool isExpired() const override { return !_handler; }

  /// Lets event arguments of an enumeration or object pointer type reach the scripts. Numbers, booleans, texts and
  /// bytes always do; delivering any other type to a script fails.
  template <class T>
  static void AllowArgument() {
    _AllowArgument(typeid(T), &_Push<T>);
  }

 private:
  using Pusher = void (*)(lua_State*, const EventArg&);
  struct Pushers;

  template <class T>
  static void _Push(lua_State* lua, const EventArg& arg) {
    PushLua(lua, arg.As<T>());
  }
  static void _AllowArgument(const std::type_info& type, Pusher push);

  LuaFunction _handler;
  LuaTable _self;
};

}  // namespace vostrel
