#pragma once

// What the two serialisation modules share. Private to this folder.

#include <cstdint>
#include <exception>
#include <new>
#include <string_view>
#include <utility>

#include <lua.hpp>

namespace vostrel {

/// Gives a C++ exception to Lua as an error with its text.
template <int (*kFunction)(lua_State*)>
int ThrowingToLua(lua_State* lua) {
  try {
    return kFunction(lua);
  } catch (const std::exception& exception) {
    lua_pushstring(lua, exception.what());
  }
  return lua_error(lua);
}

/// Pushes a userdata that owns a `T`. Scripts can reach neither its metatable nor, through that, its destructor.
template <class T, class... Args>
T& PushBoxed(lua_State* lua, const char* typeName, Args&&... args) {
  T* value = new (lua_newuserdata(lua, sizeof(T))) T(std::forward<Args>(args)...);
  if (luaL_newmetatable(lua, typeName)) {
    // An empty value is left behind, because a script's own finaliser can still come upon the userdata.
    lua_pushcfunction(lua, [](lua_State* state) {
      *static_cast<T*>(lua_touserdata(state, 1)) = T();
      return 0;
    });
    lua_setfield(lua, -2, "__gc");
    lua_pushstring(lua, typeName);
    lua_setfield(lua, -2, "__metatable");
  }
  lua_setmetatable(lua, -2);
  return *value;
}

/// Opens a level of a nested value, with room on the stack for it. Throws beyond 64 levels, as for a cyclic table.
void EnterLevel(lua_State* lua, int depth);

std::string_view CheckBytes(lua_State* lua, int index);
void PushBytes(lua_State* lua, std::string_view bytes);

/// A plain number up to 2^53, and LuaJIT's 64-bit integer beyond.
void PushInteger(lua_State* lua, int64_t value);
void PushUnsigned(lua_State* lua, uint64_t value);

/// These take the value at the top of the stack, exactly of that kind, or throw an error that names the field.
[[noreturn]] void ThrowWrongKind(lua_State* lua, std::string_view field, std::string_view expected);
int64_t TopInteger(lua_State* lua, std::string_view field);
/// A whole number from 0 below 2^64; LuaJIT's unsigned 64-bit integer too.
uint64_t TopUnsigned(lua_State* lua, std::string_view field);
/// Whether it is LuaJIT's unsigned 64-bit integer, which `TopInteger` wraps from 2^63 up.
bool TopIsUnsigned64(lua_State* lua);
double TopNumber(lua_State* lua, std::string_view field);
bool TopBoolean(lua_State* lua, std::string_view field);
std::string_view TopBytes(lua_State* lua, std::string_view field);
/// Gives its stack position.
int TopTable(lua_State* lua, std::string_view field);

/// Calls `visit` with each element at the top of the stack, as `t[i]` gives it from 1 to the first nil: through the
/// table's `__index` too.
template <class F>
void ForEachElement(lua_State* lua, int table, const F& visit) {
  for (lua_Integer i = 1;; ++i) {
    lua_pushinteger(lua, i);
    lua_gettable(lua, table);
    if (lua_isnil(lua, -1)) break;
    visit();
    lua_pop(lua, 1);
  }
  lua_pop(lua, 1);
}

/// Calls `visit` with each key and then value at the top of the stack, as `pairs` gives them in Lua 5.2 and later:
/// from the table's `__pairs` when it has one, which LuaJIT's own `pairs` passes over.
template <class F>
void ForEachPair(lua_State* lua, int table, const F& visit) {
  if (!luaL_getmetafield(lua, table, "__pairs")) {
    for (lua_pushnil(lua); lua_next(lua, table); lua_pop(lua, 1)) visit();
    return;
  }
  lua_pushvalue(lua, table);
  lua_call(lua, 1, 3);
  const int iterator = lua_gettop(lua) - 2, state = iterator + 1, control = iterator + 2;
  for (;;) {
    lua_pushvalue(lua, iterator);
    lua_pushvalue(lua, state);
    lua_pushvalue(lua, control);
    lua_call(lua, 2, 2);
    if (lua_isnil(lua, -2)) break;
    visit();
    lua_pop(lua, 1);
    lua_replace(lua, control);
  }
  lua_settop(lua, iterator - 1);
}

/// Pushes an empty map that `StoreInMap` fills, with a slot above it for what that keeps, and gives its position.
/// `lua_settop(lua, map)` ends it.
int PushMap(lua_State* lua);

/// Pops the value at the top of the stack and the key below it into the map at `map`, as `lua_rawset` does. LuaJIT keys
/// a table by a 64-bit integer's identity, not its value, so the first key of each such value is kept: one that comes
/// again takes its place, and the map has one entry for it, with its last value.
void StoreInMap(lua_State* lua, int map);

}  // namespace vostrel
