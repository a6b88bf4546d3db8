// Objects and enumeration values as userdata.

#include <new>

#include "engine/lua/lua_runtime.h"

namespace vostrel {
namespace {

/// The most derived exported class of an object.
const LuaClassInfo& ClassOf(Tracked& object) {
  LuaRuntime& runtime = *LuaRuntime::current;
  const LuaClassInfo*& known = runtime.classOfType[&typeid(object)];
  if (known) return *known;
  known = &runtime.plainClass;
  for (const LuaClassInfo& info : runtime.classes) {
    if (!info.type || info.metatable == LUA_NOREF || !info.type->isInstance(object)) continue;
    if (!known->type || info.DerivesFrom(known->type->info)) known = &info;
  }
  return *known;
}

std::string NameOf(const LuaStack::ObjectType& type) {
  for (const LuaClassInfo& info : LuaRuntime::current->classes) {
    if (info.type && info.type->info == type.info) return info.name;
  }
  return "object";
}

bool IsInstance(const LuaObjectBox& box, const LuaStack::ObjectType& type) {
  if (box.info->DerivesFrom(type.info)) return true;
  Tracked* object = box.object.get();
  return object && type.isInstance(*object);
}

LuaObjectBox& PushBox(lua_State* lua, Tracked& object) {
  PushReference(lua, LuaRuntime::current->boxes);
  lua_pushlightuserdata(lua, &object);
  lua_rawget(lua, -2);
  auto* box = static_cast<LuaObjectBox*>(lua_touserdata(lua, -1));
  // A box whose handle has died belongs to an earlier object at this address, or to an earlier use of a pooled one.
  if (!box || box->object.get() != &object) {
    lua_pop(lua, 1);
    const LuaClassInfo& info = ClassOf(object);
    const Weak<Tracked> handle = &object;
    box = new (lua_newuserdata(lua, sizeof(LuaObjectBox))) LuaObjectBox{&LuaObjectBox::kTag, &info, handle};
    PushReference(lua, info.metatable);
    lua_setmetatable(lua, -2);
    lua_pushlightuserdata(lua, &object);
    lua_pushvalue(lua, -2);
    lua_rawset(lua, -4);
  }
  lua_remove(lua, -2);
  return *box;
}

int ReleaseObject(lua_State* lua) {
  if (auto* box = ToBox<LuaObjectBox>(lua, 1)) box->owner.reset();
  return 0;
}

int ObjectToString(lua_State* lua) {
  const auto* box = ToBox<LuaObjectBox>(lua, 1);
  if (!box) LuaStack::ThrowExpected(lua, 1, "object");
  if (const Tracked* object = box->object.get()) {
    lua_pushfstring(lua, "%s: %p", box->info->name.c_str(), object);
  } else {
    lua_pushfstring(lua, "%s: destroyed", box->info->name.c_str());
  }
  return 1;
}

int CallCallback(lua_State* lua) {
  const Action callback = LuaConvert<LuaCallback>::Read(lua, 1).callback;
  callback();
  return 0;
}

const LuaEnumBox& CheckEnum(lua_State* lua) {
  const auto* box = ToBox<LuaEnumBox>(lua, 1);
  if (!box) LuaStack::ThrowExpected(lua, 1, "enumeration value");
  return *box;
}

int EnumToInt(lua_State* lua) {
  lua_pushinteger(lua, CheckEnum(lua).value);
  return 1;
}

int EnumToString(lua_State* lua) {
  const LuaEnumBox& box = CheckEnum(lua);
  PushLua(lua, box.name.empty() ? std::to_string(box.value) : std::string(box.name));
  return 1;
}

void SetFunction(lua_State* lua, const char* name, lua_CFunction function) {
  lua_pushcfunction(lua, function);
  lua_setfield(lua, -2, name);
}

}  // namespace

void PushObjectMetatable(lua_State* lua) {
  lua_newtable(lua);
  SetFunction(lua, "__gc", ReleaseObject);
  SetFunction(lua, "__tostring", Catching<ObjectToString>);
  lua_pushboolean(lua, false);
  lua_setfield(lua, -2, "__metatable");
}

void OpenObjectSupport(LuaRuntime& runtime) {
  lua_State* lua = runtime.main;
  lua_newtable(lua);
  lua_newtable(lua);
  lua_pushliteral(lua, "v");
  lua_setfield(lua, -2, "__mode");
  lua_setmetatable(lua, -2);
  runtime.boxes = PopReference(lua);

  PushObjectMetatable(lua);
  SetFunction(lua, "__call", Catching<CallCallback>);
  runtime.plainClass.metatable = PopReference(lua);

  lua_newtable(lua);
  SetFunction(lua, "__tostring", Catching<EnumToString>);
  lua_newtable(lua);
  SetFunction(lua, "ToInt", Catching<EnumToInt>);
  lua_setfield(lua, -2, "__index");
  runtime.enumMetatable = PopReference(lua);
}

void LuaStack::PushObject(lua_State* lua, Tracked* object) {
  if (object) {
    PushBox(lua, *object);
  } else {
    lua_pushnil(lua);
  }
}

void LuaStack::PushOwnedObject(lua_State* lua, std::shared_ptr<Tracked> object) {
  if (object) {
    LuaObjectBox& box = PushBox(lua, *object);
    box.owner = std::move(object);
  } else {
    lua_pushnil(lua);
  }
}

Tracked* LuaStack::ReadObject(lua_State* lua, int index, const ObjectType& type, bool allowNil) {
  if (const auto* box = ToBox<LuaObjectBox>(lua, index)) {
    Tracked* object = box->object.get();
    if (!object) throw LuaTypeError(index, "the " + box->info->name + " has been destroyed");
    if (IsInstance(*box, type)) return object;
  } else if (allowNil && IsNil(lua, index)) {
    return nullptr;
  }
  ThrowExpected(lua, index, NameOf(type));
}

LuaMatch LuaStack::MatchObject(lua_State* lua, int index, const ObjectType& type, bool allowNil) {
  if (const auto* box = ToBox<LuaObjectBox>(lua, index)) {
    return IsInstance(*box, type) ? LuaMatch::Exact : LuaMatch::None;
  }
  return allowNil && IsNil(lua, index) ? LuaMatch::Loose : LuaMatch::None;
}

void LuaStack::PushEnum(lua_State* lua, const std::type_info& type, int value, std::string_view name) {
  LuaRuntime& runtime = *LuaRuntime::current;
  int& reference = runtime.enumValues.try_emplace({&type, value}, LUA_NOREF).first->second;
  if (reference == LUA_NOREF) {
    new (lua_newuserdata(lua, sizeof(LuaEnumBox))) LuaEnumBox{&LuaEnumBox::kTag, &type, value, name};
    PushReference(lua, runtime.enumMetatable);
    lua_setmetatable(lua, -2);
    reference = PopReference(lua);
  }
  PushReference(lua, reference);
}

int LuaStack::ReadEnum(lua_State* lua, int index, const std::type_info& type) {
  const auto* box = ToBox<LuaEnumBox>(lua, index);
  if (!box) return LuaConvert<int>::Read(lua, index);
  if (*box->type != type) throw LuaTypeError(index, "a value of another enumeration expected");
  return box->value;
}

LuaMatch LuaStack::MatchEnum(lua_State* lua, int index, const std::type_info& type) {
  if (const auto* box = ToBox<LuaEnumBox>(lua, index)) return *box->type == type ? LuaMatch::Exact : LuaMatch::None;
  return LuaConvert<int>::Match(lua, index);
}

}  // namespace vostrel
