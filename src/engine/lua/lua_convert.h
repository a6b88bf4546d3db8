#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/base/names.h"
#include "engine/base/numbers.h"
#include "engine/base/script_error.h"
#include "engine/base/weak.h"

struct lua_State;
extern "C" double lua_tonumberx(lua_State* lua, int index, int* isNumber);

namespace vostrel {

struct Color;
struct Quaternion;
struct Vector2;
struct Vector3;

/// A script failed. The text is the Lua error message with its traceback.
class LuaError : public ScriptError {
 public:
  using ScriptError::ScriptError;
};

/// The value at a stack position is not what native code asked for.
class LuaTypeError : public LuaError {
 public:
  LuaTypeError(int index, const std::string& message) : LuaError(message), _index(index) {}
  int index() const { return _index; }

 private:
  int _index;
};

enum class LuaType : uint8_t { Nil, Boolean, Number, String, Table, Function, Int64, UInt64, Object, Enum, Other };

/// How well a Lua value suits a parameter. A loose match needs a coercion, such as a number read as text.
enum class LuaMatch : uint8_t { None, Loose, Exact };

/// How a T crosses between C++ and the Lua stack. A specialisation has these members, or just the direction it needs:
///
///   static void Push(lua_State*, const T&);
///   static T Read(lua_State*, int index);  // throws LuaTypeError
///   static LuaMatch Match(lua_State*, int index);
template <class T>
struct LuaConvert;

template <class T>
void PushLua(lua_State* lua, T&& value) {
  LuaConvert<std::decay_t<T>>::Push(lua, value);
}

/// The steps of a conversion that need no type, kept out of line so that a conversion is cheap to compile.
struct LuaStack {
  static LuaType TypeAt(lua_State* lua, int index);
  static bool IsNil(lua_State* lua, int index);
  static void PushNil(lua_State* lua);
  static void Pop(lua_State* lua, int count);
  [[noreturn]] static void ThrowExpected(lua_State* lua, int index, std::string_view expected);

  /// Inline, because most arguments are numbers.
  static double ReadNumber(lua_State* lua, int index) {
    int isNumber;
    const double number = lua_tonumberx(lua, index, &isNumber);
    return isNumber ? number : ReadWideNumber(lua, index);
  }
  /// Reads a 64-bit integer, as nearly as a double can hold it.
  static double ReadWideNumber(lua_State* lua, int index);

  static void PushTable(lua_State* lua);
  /// Pops a value into the table below it, as its element `position` (from 1).
  static void StoreElement(lua_State* lua, int position);
  /// Pops a key and a value into the table below them.
  static void StoreField(lua_State* lua);
  /// Nil counts as an empty table in these three.
  static LuaMatch MatchTable(lua_State* lua, int index);
  static int CountElements(lua_State* lua, int index);
  static void ForEachField(lua_State* lua, int index, void* context, void (*visit)(lua_State*, int key, void* context));
  /// Returns the stack position of the pushed element.
  static int PushElement(lua_State* lua, int index, int position);

  static void PushEnum(lua_State* lua, const std::type_info& type, int value, std::string_view name);
  static int ReadEnum(lua_State* lua, int index, const std::type_info& type);
  static LuaMatch MatchEnum(lua_State* lua, int index, const std::type_info& type);

  /// A C++ class, as far as the checks need it.
  struct ObjectType {
    const std::type_info& info;
    bool (*isInstance)(Tracked& object);
  };
  static void PushObject(lua_State* lua, Tracked* object);
  /// The script keeps the object alive.
  static void PushOwnedObject(lua_State* lua, std::shared_ptr<Tracked> object);
  static Tracked* ReadObject(lua_State* lua, int index, const ObjectType& type, bool allowNil);
  static LuaMatch MatchObject(lua_State* lua, int index, const ObjectType& type, bool allowNil);
};

template <class T, class... Choices>
concept OneOf = (std::same_as<T, Choices> || ...);

template <class T>
concept LuaBasic = OneOf<T, bool, uint8_t, int16_t, int32_t, int64_t, uint64_t, float, double, std::string,
                         std::string_view, Vector2, Vector3, Quaternion, Color>;

/// What scripts can hold as an object.
template <class T>
concept LuaObject = !LuaBasic<T> && std::is_base_of_v<Tracked, T>;

template <LuaObject T>
inline constexpr LuaStack::ObjectType kLuaObjectType{
    typeid(T), [](Tracked& object) { return dynamic_cast<T*>(&object) != nullptr; }};

/// Integers truncate and saturate. 64-bit ones reach Lua as `5LL` and `5ULL`. Texts hold any bytes, and take a number
/// or nil too. A string_view is valid for the call. Vectors and colours are tables with named fields.
template <class T>
struct LuaBasicConvert {
  static void Push(lua_State* lua, const T& value);
  static T Read(lua_State* lua, int index);
  static LuaMatch Match(lua_State* lua, int index);
};

template <LuaBasic T>
struct LuaConvert<T> : LuaBasicConvert<T> {};

template <>
inline int LuaBasicConvert<int>::Read(lua_State* lua, int index) {
  return SaturatingInt(LuaStack::ReadNumber(lua, index));
}

template <>
inline float LuaBasicConvert<float>::Read(lua_State* lua, int index) {
  return static_cast<float>(LuaStack::ReadNumber(lua, index));
}

template <>
struct LuaConvert<const char*> {
  static void Push(lua_State* lua, const char* text) { PushLua(lua, std::string_view(text)); }
};

template <>
struct LuaConvert<std::nullptr_t> {
  static void Push(lua_State* lua, std::nullptr_t) { LuaStack::PushNil(lua); }
};

/// A script may pass any number for an enumeration, named or not.
template <class E>
  requires std::is_enum_v<E>
struct LuaConvert<E> {
  static void Push(lua_State* lua, E value) {
    LuaStack::PushEnum(lua, typeid(E), static_cast<int>(value), EnumName(value));
  }
  static E Read(lua_State* lua, int index) { return static_cast<E>(LuaStack::ReadEnum(lua, index, typeid(E))); }
  static LuaMatch Match(lua_State* lua, int index) { return LuaStack::MatchEnum(lua, index, typeid(E)); }
};

/// A reference parameter refuses nil.
template <LuaObject T>
struct LuaConvert<T> {
  static void Push(lua_State* lua, const T& object) { LuaStack::PushObject(lua, const_cast<T*>(&object)); }
  static T& Read(lua_State* lua, int index) {
    return *static_cast<T*>(LuaStack::ReadObject(lua, index, kLuaObjectType<T>, false));
  }
  static LuaMatch Match(lua_State* lua, int index) {
    return LuaStack::MatchObject(lua, index, kLuaObjectType<T>, false);
  }
};

/// A pointer parameter takes nil, so the function must expect null.
template <LuaObject T>
struct LuaConvert<T*> {
  using Mutable = std::remove_const_t<T>;
  static void Push(lua_State* lua, T* object) { LuaStack::PushObject(lua, const_cast<Mutable*>(object)); }
  static T* Read(lua_State* lua, int index) {
    return static_cast<T*>(LuaStack::ReadObject(lua, index, kLuaObjectType<Mutable>, true));
  }
  static LuaMatch Match(lua_State* lua, int index) {
    return LuaStack::MatchObject(lua, index, kLuaObjectType<Mutable>, true);
  }
};

template <class T>
struct LuaConvert<Weak<T>> : LuaConvert<T*> {
  static void Push(lua_State* lua, const Weak<T>& object) { LuaConvert<T*>::Push(lua, object.get()); }
};

/// A shared pointer makes the script an owner of the object.
template <LuaObject T>
struct LuaConvert<std::shared_ptr<T>> {
  static void Push(lua_State* lua, const std::shared_ptr<T>& object) { LuaStack::PushOwnedObject(lua, object); }
};

/// Nil is no value. Optional parameters at the end of a list may be left out.
template <class T>
struct LuaConvert<std::optional<T>> {
  static void Push(lua_State* lua, const std::optional<T>& value) {
    value ? PushLua(lua, *value) : LuaStack::PushNil(lua);
  }
  static std::optional<T> Read(lua_State* lua, int index) {
    if (LuaStack::IsNil(lua, index)) return std::nullopt;
    return LuaConvert<T>::Read(lua, index);
  }
  static LuaMatch Match(lua_State* lua, int index) {
    return LuaStack::IsNil(lua, index) ? LuaMatch::Exact : LuaConvert<T>::Match(lua, index);
  }
};

template <class T>
struct LuaConvert<std::vector<T>> {
  static void Push(lua_State* lua, const std::vector<T>& list) {
    LuaStack::PushTable(lua);
    int position = 0;
    for (const T& element : list) {
      PushLua(lua, element);
      LuaStack::StoreElement(lua, ++position);
    }
  }
  static std::vector<T> Read(lua_State* lua, int index) {
    static_assert(!std::same_as<T, std::string_view>, "The text of an element may not outlive its reading.");
    std::vector<T> list;
    for (int position = 1, count = LuaStack::CountElements(lua, index); position <= count; ++position) {
      list.push_back(LuaConvert<T>::Read(lua, LuaStack::PushElement(lua, index, position)));
      LuaStack::Pop(lua, 1);
    }
    return list;
  }
  static LuaMatch Match(lua_State* lua, int index) { return LuaStack::MatchTable(lua, index); }
};

template <class Map>
  requires requires { typename Map::mapped_type; }
struct LuaConvert<Map> {
  static void Push(lua_State* lua, const Map& map) {
    LuaStack::PushTable(lua);
    for (const auto& [key, value] : map) {
      PushLua(lua, key);
      PushLua(lua, value);
      LuaStack::StoreField(lua);
    }
  }
  static Map Read(lua_State* lua, int index) {
    Map map;
    LuaStack::ForEachField(lua, index, &map, [](lua_State* lua, int key, void* context) {
      static_cast<Map*>(context)->emplace(LuaConvert<typename Map::key_type>::Read(lua, key),
                                          LuaConvert<typename Map::mapped_type>::Read(lua, key + 1));
    });
    return map;
  }
  static LuaMatch Match(lua_State* lua, int index) { return LuaStack::MatchTable(lua, index); }
};

}  // namespace vostrel
