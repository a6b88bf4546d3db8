/*
 * Moves values between the Lua stack and the wire format. Bytes and integers are pushed on top;
 * the `Top` functions read the value there without popping it, and name the field when its kind is
 * wrong. Whole numbers become Lua numbers while a double holds them exactly, and 64-bit integers
 * beyond that. `PushMap` and `StoreInMap` work as a pair on two adjacent stack slots, the map and
 * its list of large keys.
 */
#include "engine/wire/lua_codec.h"

#include <array>
#include <cmath>
#include <cstring>

#include "engine/base/format.h"
#include "engine/lua/lua_convert.h"
#include "engine/wire/sproto.h"

namespace vostrel {
namespace {

constexpr int kDeepestNesting = 64;
constexpr int kStackPerLevel = 12;
constexpr int64_t kLargestExactNumber = int64_t{1} << 53;

}  // namespace

void EnterLevel(lua_State* lua, int depth) {
  // Depths 0 to 63 pass. The slots are reserved here because Lua's push functions do not make room
  // themselves.
  if (depth >= kDeepestNesting || !lua_checkstack(lua, kStackPerLevel)) throw WireError("nested too deeply");
}

std::string_view CheckBytes(lua_State* lua, int index) {
  size_t size = 0;
  // This turns a number into a string in place. The view points into Lua's own string and lasts no
  // longer than that.
  const char* bytes = luaL_checklstring(lua, index, &size);
  return {bytes, size};
}

void PushBytes(lua_State* lua, std::string_view bytes) { PushLua(lua, bytes); }

void PushInteger(lua_State* lua, int64_t value) {
  const bool isExact = value >= -kLargestExactNumber && value <= kLargestExactNumber;
  isExact ? lua_pushnumber(lua, static_cast<double>(value)) : PushLua(lua, value);
}

void PushUnsigned(lua_State* lua, uint64_t value) {
  // So 5 arrives as a plain number, and the unsigned kind is left to values from 2^63 up.
  std::in_range<int64_t>(value) ? PushInteger(lua, static_cast<int64_t>(value)) : PushLua(lua, value);
}

void ThrowWrongKind(lua_State* lua, std::string_view field, std::string_view expected) {
  throw WireError(Format("field \"{0}\": expected {1}, got a {2}", field, expected, luaL_typename(lua, -1)));
}

int64_t TopInteger(lua_State* lua, std::string_view field) {
  const int top = lua_gettop(lua);
  const LuaType type = LuaStack::TypeAt(lua, top);
  if (type == LuaType::Int64) return LuaConvert<int64_t>::Read(lua, top);
  // Keeps the bits, so 2^64 - 1 comes back as -1; `TopIsUnsigned64` tells the two apart.
  if (type == LuaType::UInt64) return static_cast<int64_t>(LuaConvert<uint64_t>::Read(lua, top));
  const double number = lua_tonumber(lua, top);
  // NaN differs from its own truncation, and infinity fails the range. The bounds are uneven
  // because -2^63 fits and 2^63 does not; casting a double out of range would be undefined.
  if (type != LuaType::Number || number != std::trunc(number) || number < -0x1p63 || number >= 0x1p63) {
    ThrowWrongKind(lua, field, "a whole number");
  }
  return static_cast<int64_t>(number);
}

uint64_t TopUnsigned(lua_State* lua, std::string_view field) {
  const int top = lua_gettop(lua);
  const LuaType type = LuaStack::TypeAt(lua, top);
  if (type == LuaType::UInt64) return LuaConvert<uint64_t>::Read(lua, top);
  if (type == LuaType::Int64) {
    const int64_t value = LuaConvert<int64_t>::Read(lua, top);
    if (value < 0) ThrowWrongKind(lua, field, "a number in range");
    return static_cast<uint64_t>(value);
  }
  const double number = lua_tonumber(lua, top);
  if (type != LuaType::Number || number != std::trunc(number)) ThrowWrongKind(lua, field, "a whole number");
  if (number < 0 || number >= 0x1p64) ThrowWrongKind(lua, field, "a number in range");
  return static_cast<uint64_t>(number);
}

int PushMap(lua_State* lua) {
  lua_newtable(lua);
  // The keys beyond 2^53 that the map has, made when it meets the first.
  lua_pushnil(lua);
  return lua_gettop(lua) - 1;
}

void StoreInMap(lua_State* lua, int map) {
  const int keys = map + 1;
  const LuaType type = LuaStack::TypeAt(lua, -2);
  if (type == LuaType::Int64 || type == LuaType::UInt64) {
    if (lua_isnil(lua, keys)) {
      lua_newtable(lua);
      lua_replace(lua, keys);
    }
    // Keyed by the integer's kind and bits, which a string holds by value.
    const auto bits = static_cast<uint64_t>(LuaConvert<int64_t>::Read(lua, lua_gettop(lua) - 1));
    // The kind byte keeps a signed -1 apart from an unsigned 2^64 - 1, whose bits are the same.
    std::array<char, 1 + sizeof bits> name{static_cast<char>(type)};
    std::memcpy(&name[1], &bits, sizeof bits);
    lua_pushlstring(lua, name.data(), name.size());
    lua_pushvalue(lua, -1);
    lua_rawget(lua, keys);
    if (lua_isnil(lua, -1)) {
      lua_pop(lua, 1);
      lua_pushvalue(lua, -3);
      lua_rawset(lua, keys);
    } else {
      // The equal key met earlier takes this one's place, so that the final store overwrites its
      // entry instead of adding a second.
      lua_replace(lua, -4);
      lua_pop(lua, 1);
    }
  }
  lua_rawset(lua, map);
}

bool TopIsUnsigned64(lua_State* lua) { return LuaStack::TypeAt(lua, lua_gettop(lua)) == LuaType::UInt64; }

double TopNumber(lua_State* lua, std::string_view field) {
  // The type is tested first, for `lua_tonumber` would also accept the string "5".
  if (lua_type(lua, -1) != LUA_TNUMBER) ThrowWrongKind(lua, field, "a number");
  return lua_tonumber(lua, -1);
}

bool TopBoolean(lua_State* lua, std::string_view field) {
  if (!lua_isboolean(lua, -1)) ThrowWrongKind(lua, field, "a boolean");
  return lua_toboolean(lua, -1);
}

std::string_view TopBytes(lua_State* lua, std::string_view field) {
  if (lua_type(lua, -1) != LUA_TSTRING) ThrowWrongKind(lua, field, "a string");
  return CheckBytes(lua, -1);
}

int TopTable(lua_State* lua, std::string_view field) {
  if (!lua_istable(lua, -1)) ThrowWrongKind(lua, field, "a table");
  // An absolute index, which still holds when more is pushed.
  return lua_gettop(lua);
}

}  // namespace vostrel
