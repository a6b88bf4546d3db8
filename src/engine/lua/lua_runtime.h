#pragma once

// What the sources of this folder share. Nothing outside it includes this file.

#include <deque>
#include <exception>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include <lua.hpp>

#include "engine/lua/lua_binder.h"
#include "engine/lua/lua_state.h"

namespace vostrel {

struct LuaOverload {
  LuaCallable callable;
  std::vector<LuaValue> defaults;
  LuaValue deadResult;
  int minCount;
  int maxCount;
};

/// One name of a class, with all its overloads.
struct LuaMember {
  const LuaClassInfo* owner;
  LuaClass::Kind kind;
  std::string name;
  std::vector<LuaOverload> overloads;
  /// The number of arguments for which there is nothing to choose or to fill in; most members have one.
  int plainCount = -1;
};

struct LuaClassInfo {
  std::string name;
  const LuaStack::ObjectType* type = nullptr;
  const std::type_info* baseType = nullptr;
  const LuaClassInfo* base = nullptr;
  LuaClass::DeadHandler whenDead = nullptr;
  std::map<std::pair<LuaClass::Kind, std::string>, LuaMember> members;
  std::map<std::string, LuaValue> constants;
  LuaOverload* lastDeclared = nullptr;
  int metatable = LUA_NOREF;

  bool DerivesFrom(const std::type_info& other) const {
    for (const LuaClassInfo* info = this; info; info = info->base) {
      if (info->type && &info->type->info == &other) return true;
    }
    return false;
  }
};

/// The userdata of an object and of an enumeration value. The tag tells them from the userdata of other libraries.
struct LuaObjectBox {
  static inline const char kTag = 0;
  const char* tag;
  const LuaClassInfo* info;
  Weak<Tracked> object;
  std::shared_ptr<Tracked> owner;
};

struct LuaEnumBox {
  static inline const char kTag = 0;
  const char* tag;
  const std::type_info* type;
  int value;
  std::string_view name;
};

template <class Box>
Box* ToBox(lua_State* lua, int index) {
  auto* box = static_cast<Box*>(lua_touserdata(lua, index));
  return box && lua_objlen(lua, index) == sizeof(Box) && box->tag == &Box::kTag ? box : nullptr;
}

/// The open state's own data. The ints are references into its registry.
struct LuaRuntime {
  static inline LuaRuntime* current = nullptr;
  /// The open state's number; 0 while there is none, and while it closes.
  static inline unsigned serial = 0;

  lua_State* main = nullptr;
  LuaState::Reader reader;
  int callDepth = 0;

  int messageHandler = LUA_NOREF;
  int newInteger = LUA_NOREF;
  int integerKind = LUA_NOREF;
  int getField = LUA_NOREF;
  int toString = LUA_NOREF;
  int boxes = LUA_NOREF;
  int enumMetatable = LUA_NOREF;

  std::deque<LuaClassInfo> classes;
  /// The class of objects that have no exported one.
  LuaClassInfo plainClass{.name = "Object"};
  std::unordered_map<const std::type_info*, const LuaClassInfo*> classOfType;
  std::map<std::pair<const std::type_info*, int>, int> enumValues;
};

inline void PushReference(lua_State* lua, int reference) { lua_rawgeti(lua, LUA_REGISTRYINDEX, reference); }
inline int PopReference(lua_State* lua) { return luaL_ref(lua, LUA_REGISTRYINDEX); }

/// Pushes a metatable for the objects of a class, with what they all have.
void PushObjectMetatable(lua_State* lua);
/// Makes the tables that objects and enumeration values need.
void OpenObjectSupport(LuaRuntime& runtime);

/// A lua_CFunction whose C++ exceptions become Lua errors with their text.
template <int (*kBody)(lua_State*)>
int Catching(lua_State* lua) {
  try {
    return kBody(lua);
  } catch (const std::exception& error) {
    lua_pushstring(lua, error.what());
  }
  // Callbacks run on the main thread, and LuaJIT notes the running thread again only at a call or a normal return.
  // Without this empty call, compiled code in a coroutine that catches the error would go on with the wrong stack.
  lua_cpcall(
      lua, [](lua_State*) { return 0; }, nullptr);
  return lua_error(lua);
}

}  // namespace vostrel
