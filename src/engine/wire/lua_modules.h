#pragma once

struct lua_State;

namespace vostrel {

/// The two serialisation modules that scripts `require`, for `LuaState::OpenModule`. docs/scripting.md lists them.
int OpenSprotoModule(lua_State* lua);
int OpenProtobufModule(lua_State* lua);

}  // namespace vostrel
