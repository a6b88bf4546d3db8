/*
 * Moves basic values between C++ and the Lua stack: booleans, numbers, text, vectors, quaternions
 * and colors. For each type, Push makes the Lua value, Read converts one or throws a LuaTypeError,
 * and Match tells overload resolution how well a value suits without changing it. The 64-bit
 * integers travel as LuaJIT foreign values, which two Lua functions held by LuaRuntime create and
 * recognise. The LuaStack functions wrap the Lua calls that walk, fill and check tables.
 */
#include "engine/lua/lua_convert.h"

#include <array>
#include <cmath>

#include "engine/lua/lua_runtime.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace vostrel {
namespace {

// LuaJIT's type of foreign values, which lua.h does not name.
constexpr int kForeignType = 10;

template <class T>
concept Text = OneOf<T, std::string, std::string_view>;

// A Lua number is a double and holds whole numbers exactly just up to 2^53, so these types get
// foreign values instead.
template <class T>
concept WideInteger = OneOf<T, int64_t, uint64_t>;

// One named float of a vector-like type. Push, Read and Match all walk the same list of these, so
// they agree on the names.
template <class T>
struct Coordinate {
  const char* name;
  float T::*field;
  /// For a component that may be left out.
  std::optional<float> fallback;
};

// The last branch serves Quaternion. A color without "a" is opaque, and a Vector3 without "z" lies
// at 0; the other components are required.
template <class T>
constexpr auto ComponentsOf() {
  using C = Coordinate<T>;
  if constexpr (std::same_as<T, Color>) {
    return std::array{C{"r", &T::r}, C{"g", &T::g}, C{"b", &T::b}, C{"a", &T::a, 1.0f}};
  } else if constexpr (std::same_as<T, Vector2>) {
    return std::array{C{"x", &T::x}, C{"y", &T::y}};
  } else if constexpr (std::same_as<T, Vector3>) {
    return std::array{C{"x", &T::x}, C{"y", &T::y}, C{"z", &T::z, 0.0f}};
  } else {
    return std::array{C{"x", &T::x}, C{"y", &T::y}, C{"z", &T::z}, C{"w", &T::w}};
  }
}

// The index must count from the bottom of the stack, since pushing the name would shift one
// counted from the top. The raw look-up runs no metamethods. A string such as "1.5" passes as a
// number.
std::optional<double> RawNumberField(lua_State* lua, int index, const char* name) {
  lua_pushstring(lua, name);
  lua_rawget(lua, index);
  int isNumber = 0;
  const double number = lua_tonumberx(lua, -1, &isNumber);
  lua_pop(lua, 1);
  return isNumber ? std::optional(number) : std::nullopt;
}

template <class T>
T ReadComponents(lua_State* lua, int index) {
  if (!lua_istable(lua, index)) LuaStack::ThrowExpected(lua, index, "table");
  T value{};
  for (const auto& [name, field, fallback] : ComponentsOf<T>()) {
    const std::optional<double> number = RawNumberField(lua, index, name);
    // The position is the table's own, so the message names both the argument and the field.
    if (!number && !fallback) throw LuaTypeError(index, std::string("field '") + name + "' is not a number");
    // Reading {x=1, y=2} as a Vector3 gives z the fallback 0.
    value.*field = number ? static_cast<float>(*number) : *fallback;
  }
  return value;
}

/// Exact when the table has just the type's components, so that overloads can tell a Vector2 from a Vector3.
template <class T>
LuaMatch MatchComponents(lua_State* lua, int index) {
  if (!lua_istable(lua, index)) return LuaMatch::None;
  bool isExact = true;
  for (const auto& component : ComponentsOf<T>()) {
    if (RawNumberField(lua, index, component.name)) continue;
    if (!component.fallback) return LuaMatch::None;
    // The value is usable, but a type that needs no fallback should win. {x=1, y=2} is therefore
    // loose for Vector3 and exact for Vector2.
    isExact = false;
  }
  if constexpr (OneOf<T, Vector2, Vector3>) {
    // Looks for the next type's extra component: with a "z" the table is loose for Vector2, and
    // with a "w" it is loose for Vector3.
    isExact = isExact && !RawNumberField(lua, index, std::same_as<T, Vector2> ? "z" : "w");
  }
  return isExact ? LuaMatch::Exact : LuaMatch::Loose;
}

template <class T>
T FromDouble(double number) {
  if constexpr (std::same_as<T, uint64_t>) {
    // A negative number goes through the signed type and keeps its two's complement bits, so -1
    // becomes 18446744073709551615.
    return number < 0 ? static_cast<T>(SaturatingInt<int64_t>(number)) : SaturatingInt<T>(number);
  } else if constexpr (std::integral<T>) {
    // A plain cast of a double outside the integer's range is undefined behaviour in C++.
    return SaturatingInt<T>(number);
  } else {
    return static_cast<T>(number);
  }
}

bool IsWideInteger(LuaType type) { return type == LuaType::Int64 || type == LuaType::UInt64; }

// Valid just for a value that TypeAt calls Int64 or UInt64. LuaJIT's lua_topointer gives the
// address of a foreign value's bytes, and reading a signed integer as unsigned keeps its bits.
uint64_t WideIntegerBits(lua_State* lua, int index) { return *static_cast<const uint64_t*>(lua_topointer(lua, index)); }

template <class T>
LuaMatch MatchNumber(lua_State* lua, int index) {
  switch (LuaStack::TypeAt(lua, index)) {
    case LuaType::Number: {
      // A fraction prefers an overload that keeps it.
      const double number = lua_tonumber(lua, index);
      // 2 is exact for integer and floating types alike, so the order of declaration decides
      // between them. 2.5 is exact for a floating type and loose for an integer.
      return std::floating_point<T> || number == std::trunc(number) ? LuaMatch::Exact : LuaMatch::Loose;
    }
    case LuaType::Int64:
      return std::same_as<T, int64_t> ? LuaMatch::Exact : LuaMatch::Loose;
    case LuaType::UInt64:
      return std::same_as<T, uint64_t> ? LuaMatch::Exact : LuaMatch::Loose;
    case LuaType::String:
      // "12" is loose and "abc" does not match, just as reading them would turn out.
      return lua_isnumber(lua, index) ? LuaMatch::Loose : LuaMatch::None;
    default:
      return LuaMatch::None;
  }
}

LuaType ForeignTypeAt(lua_State* lua, int index) {
  // Copied before the function is pushed, so that an index counted from the top still finds the
  // right value. lua_insert then moves the function below its argument.
  lua_pushvalue(lua, index);
  PushReference(lua, LuaRuntime::current->integerKind);
  lua_insert(lua, -2);
  lua_call(lua, 1, 1);
  const auto kind = static_cast<size_t>(lua_tointeger(lua, -1));
  lua_pop(lua, 1);
  // The Lua function must answer 0, 1 or 2, as its result is used directly as an index.
  return std::array{LuaType::Other, LuaType::Int64, LuaType::UInt64}[kind];
}

}  // namespace

LuaType LuaStack::TypeAt(lua_State* lua, int index) {
  switch (lua_type(lua, index)) {
    // An argument left out and an explicit nil are the same to the callers.
    case LUA_TNONE:
    case LUA_TNIL:
      return LuaType::Nil;
    case LUA_TBOOLEAN:
      return LuaType::Boolean;
    case LUA_TNUMBER:
      return LuaType::Number;
    case LUA_TSTRING:
      return LuaType::String;
    case LUA_TTABLE:
      return LuaType::Table;
    case LUA_TFUNCTION:
      return LuaType::Function;
    case LUA_TUSERDATA:
      // Userdata that is neither kind of box counts as Other.
      if (ToBox<LuaObjectBox>(lua, index)) return LuaType::Object;
      return ToBox<LuaEnumBox>(lua, index) ? LuaType::Enum : LuaType::Other;
    case kForeignType:
      return ForeignTypeAt(lua, index);
    default:
      return LuaType::Other;
  }
}

bool LuaStack::IsNil(lua_State* lua, int index) { return lua_isnoneornil(lua, index); }
void LuaStack::PushNil(lua_State* lua) { lua_pushnil(lua); }
void LuaStack::Pop(lua_State* lua, int count) { lua_pop(lua, count); }

// Does not return, and callers rely on that to skip the conversion. For an object the message
// gives its class name instead of plain "userdata".
void LuaStack::ThrowExpected(lua_State* lua, int index, std::string_view expected) {
  const auto* box = ToBox<LuaObjectBox>(lua, index);
  throw LuaTypeError(index,
                     std::string(expected) + " expected, got " + (box ? box->info->name : luaL_typename(lua, index)));
}

double LuaStack::ReadWideNumber(lua_State* lua, int index) {
  const LuaType type = TypeAt(lua, index);
  if (!IsWideInteger(type)) ThrowExpected(lua, index, "number");
  const uint64_t bits = WideIntegerBits(lua, index);
  // The same bits mean different numbers: all ones are -1 as Int64 and about 1.8e19 as UInt64.
  // Values beyond 2^53 may be rounded.
  return type == LuaType::Int64 ? static_cast<double>(static_cast<int64_t>(bits)) : static_cast<double>(bits);
}

void LuaStack::PushTable(lua_State* lua) { lua_newtable(lua); }
// Expects the value on top and the table just below it, and pops the value.
void LuaStack::StoreElement(lua_State* lua, int position) { lua_rawseti(lua, -2, position); }
// Expects the table, then the key, then the value on top, and pops the last two.
void LuaStack::StoreField(lua_State* lua) { lua_rawset(lua, -3); }

LuaMatch LuaStack::MatchTable(lua_State* lua, int index) {
  if (lua_istable(lua, index)) return LuaMatch::Exact;
  // Nil stands for an empty table, but an overload given a real table is preferred.
  return IsNil(lua, index) ? LuaMatch::Loose : LuaMatch::None;
}

int LuaStack::CountElements(lua_State* lua, int index) {
  if (MatchTable(lua, index) == LuaMatch::None) ThrowExpected(lua, index, "table");
  // The length of nil is 0 here, so a missing list has no elements.
  return static_cast<int>(lua_objlen(lua, index));
}

void LuaStack::ForEachField(lua_State* lua, int index, void* context, void (*visit)(lua_State*, int, void*)) {
  if (IsNil(lua, index)) return;
  if (!lua_istable(lua, index)) ThrowExpected(lua, index, "table");
  // Each round pops the value and the key's copy and leaves the original key, from which lua_next
  // goes on. The index must count from the bottom, since the stack grows during the walk.
  for (lua_pushnil(lua); lua_next(lua, index); lua_pop(lua, 2)) {
    // Reading a number as text changes it in place, which would derail the walk: the visitor gets a copy of the key.
    lua_pushvalue(lua, -2);
    lua_insert(lua, -2);
    // The visitor gets the place of the key's copy, with the value right above it. It must leave
    // the stack at the height it found and add no new fields to the table.
    visit(lua, lua_gettop(lua) - 1, context);
  }
}

// Returns the element's place counted from the bottom. The element stays there until the caller
// pops it.
int LuaStack::PushElement(lua_State* lua, int index, int position) {
  lua_rawgeti(lua, index, position);
  return lua_gettop(lua);
}

template <class T>
void LuaBasicConvert<T>::Push(lua_State* lua, const T& value) {
  if constexpr (std::same_as<T, bool>) {
    lua_pushboolean(lua, value);
  } else if constexpr (WideInteger<T>) {
    // The C interface cannot make a foreign value, but it can reach the bytes of one.
    PushReference(lua, LuaRuntime::current->newInteger);
    // The flag selects the signed or the unsigned kind. The new value's bytes are then
    // overwritten, so the number does not pass through a double.
    lua_pushboolean(lua, std::is_signed_v<T>);
    lua_call(lua, 1, 1);
    *static_cast<T*>(const_cast<void*>(lua_topointer(lua, -1))) = value;
  } else if constexpr (std::is_arithmetic_v<T>) {
    lua_pushnumber(lua, value);
  } else if constexpr (Text<T>) {
    // Passing the size keeps zero bytes inside the text.
    lua_pushlstring(lua, value.data(), value.size());
  } else {
    lua_createtable(lua, 0, ComponentsOf<T>().size());
    // Components with a fallback are written too, so a pushed value matches its own type exactly.
    for (const auto& component : ComponentsOf<T>()) {
      lua_pushnumber(lua, value.*component.field);
      lua_setfield(lua, -2, component.name);
    }
  }
}

template <class T>
T LuaBasicConvert<T>::Read(lua_State* lua, int index) {
  if constexpr (std::same_as<T, bool>) {
    // The type codes below boolean are nil and none, which read as false. Numbers and strings are
    // refused, although Lua itself would treat them as true.
    if (lua_type(lua, index) > LUA_TBOOLEAN) LuaStack::ThrowExpected(lua, index, "boolean");
    return lua_toboolean(lua, index);
  } else if constexpr (std::is_arithmetic_v<T>) {
    // Copies the bits without a detour through double. Between the signed and unsigned types the
    // value wraps: an unsigned 2^63 reads as the lowest int64_t.
    if (WideInteger<T> && IsWideInteger(LuaStack::TypeAt(lua, index)))
      return static_cast<T>(WideIntegerBits(lua, index));
    return FromDouble<T>(LuaStack::ReadNumber(lua, index));
  } else if constexpr (Text<T>) {
    size_t size = 0;
    // lua_tolstring turns a number into a string in its stack slot. A string_view points into
    // Lua's memory, so it must not outlive the string there.
    if (const char* text = lua_tolstring(lua, index, &size)) return T(text, size);
    if (!LuaStack::IsNil(lua, index)) LuaStack::ThrowExpected(lua, index, "string");
    return T();
  } else {
    return ReadComponents<T>(lua, index);
  }
}

template <class T>
LuaMatch LuaBasicConvert<T>::Match(lua_State* lua, int index) {
  if constexpr (std::same_as<T, bool>) {
    if (lua_isboolean(lua, index)) return LuaMatch::Exact;
    return LuaStack::IsNil(lua, index) ? LuaMatch::Loose : LuaMatch::None;
  } else if constexpr (std::is_arithmetic_v<T>) {
    return MatchNumber<T>(lua, index);
  } else if constexpr (Text<T>) {
    const int type = lua_type(lua, index);
    if (type == LUA_TSTRING) return LuaMatch::Exact;
    // Covers what Read converts: numbers become text, and nil or a missing argument becomes an
    // empty text.
    return type == LUA_TNUMBER || type <= LUA_TNIL ? LuaMatch::Loose : LuaMatch::None;
  } else {
    return MatchComponents<T>(lua, index);
  }
}

// The template bodies are in this source file, so a further basic type needs its own line here to
// link.
template struct LuaBasicConvert<bool>;
template struct LuaBasicConvert<uint8_t>;
template struct LuaBasicConvert<int16_t>;
template struct LuaBasicConvert<int32_t>;
template struct LuaBasicConvert<int64_t>;
template struct LuaBasicConvert<uint64_t>;
template struct LuaBasicConvert<float>;
template struct LuaBasicConvert<double>;
template struct LuaBasicConvert<std::string>;
template struct LuaBasicConvert<std::string_view>;
template struct LuaBasicConvert<Vector2>;
template struct LuaBasicConvert<Vector3>;
template struct LuaBasicConvert<Quaternion>;
template struct LuaBasicConvert<Color>;

}  // namespace vostrel
