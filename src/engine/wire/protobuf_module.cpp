/*
 * Turns Lua tables into protobuf bytes and back, through messages built at run time from the
 * descriptor sets that scripts load. The loaded types are the shared upvalue of the module's
 * functions, so a type must be loaded before a value of it can be encoded or decoded. Encoding and
 * decoding both walk the type's fields and recurse for nested messages, one reading each field
 * from a table by name, the other filling a new table. Failures are thrown as C++ exceptions,
 * which become Lua errors at the outermost call.
 */
#include <memory>
#include <type_traits>

#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/stubs/common.h>

#include "engine/base/format.h"
#include "engine/wire/lua_codec.h"
#include "engine/wire/lua_modules.h"
#include "engine/wire/sproto.h"

namespace vostrel {
namespace {

namespace protobuf = google::protobuf;
using Field = protobuf::FieldDescriptor;
using protobuf::Message;
using protobuf::Reflection;

/// The types that scripts have loaded.
struct Types {
  // Members are destroyed in reverse order, so the factory goes before the pool whose descriptors
  // its prototypes point to. The two must not be swapped.
  protobuf::DescriptorPool pool;
  protobuf::DynamicMessageFactory factory;
};
using TypesBox = std::unique_ptr<Types>;

Types& LoadedTypes(lua_State* lua) {
  const TypesBox& types = *static_cast<TypesBox*>(lua_touserdata(lua, lua_upvalueindex(1)));
  // The finaliser from `PushBoxed` leaves a null pointer in the box, and a script's own finaliser
  // can still call the module after that.
  if (!types) throw WireError("the module has been closed");
  return *types;
}

std::unique_ptr<Message> NewMessage(lua_State* lua) {
  Types& types = LoadedTypes(lua);
  std::string_view name = CheckBytes(lua, 1);
  // Descriptors write a full name with a dot in front, while the pool looks it up without:
  // `.game.Unit` is found as `game.Unit`.
  if (name.starts_with('.')) name.remove_prefix(1);
  const protobuf::Descriptor* type = types.pool.FindMessageTypeByName(std::string(name));
  if (!type) throw WireError(Format("the type \"{0}\" has not been loaded", name));
  // The prototype stays with the factory. The new message is the caller's, and must be gone before
  // the loaded types are.
  return std::unique_ptr<Message>(types.factory.GetPrototype(type)->New());
}

/// Leaves the required fields to `CheckRequired`, which names those that are missing.
bool Parse(Message& message, std::string_view bytes) {
  const protobuf::LogSilencer quiet;
  // Protobuf takes the length as an int, so anything longer is refused before the cast could
  // change it.
  return std::in_range<int>(bytes.size()) &&
         message.ParsePartialFromArray(bytes.data(), static_cast<int>(bytes.size()));
}

void CheckRequired(const Message& message) {
  if (!message.IsInitialized()) throw WireError("required fields are missing: " + message.InitializationErrorString());
}

// Encoding.

void FillMessage(lua_State* lua, Message& message, int table, int depth);

/// Never wraps: what does not fit the field is refused.
template <class Int>
Int TopNarrowInteger(lua_State* lua, const Field& field) {
  // `std::in_range` compares by value whatever the signs: 3000000000 fits a uint32 field but is
  // refused for an int32 one.
  const auto fits = [&](auto value) {
    if (!std::in_range<Int>(value)) ThrowWrongKind(lua, field.name(), "a number in range");
    return static_cast<Int>(value);
  };
  // A signed field must read LuaJIT's unsigned integers as unsigned too. Through `TopInteger`,
  // 2^63 would wrap to -2^63 and then pass as an int64.
  if (std::is_unsigned_v<Int> || TopIsUnsigned64(lua)) return fits(TopUnsigned(lua, field.name()));
  return fits(TopInteger(lua, field.name()));
}

/// What no reader takes: text in a proto3 string that is not UTF-8.
std::string TopString(lua_State* lua, const Field& field) {
  const std::string_view bytes = TopBytes(lua, field.name());
  // A bytes field has the same C++ type as a string field, so the declared type is what tells them
  // apart.
  if (field.type() == Field::TYPE_STRING && field.file()->syntax() == protobuf::FileDescriptor::SYNTAX_PROTO3 &&
      !protobuf::internal::IsStructurallyValidUTF8(bytes.data(), static_cast<int>(bytes.size())))
    ThrowWrongKind(lua, field.name(), "text in UTF-8");
  return std::string(bytes);
}

/// A proto2 enumeration is closed: a reader keeps a number that it does not have as an unknown field, not as the
/// field's value, so that is refused.
int TopEnumerator(lua_State* lua, const Field& field) {
  const protobuf::EnumDescriptor& type = *field.enum_type();
  // `lua_isstring` would accept a number as well. By the exact type, 3 is taken as a number and
  // "3" is looked up as a name.
  if (lua_type(lua, -1) != LUA_TSTRING) {
    const int number = TopNarrowInteger<int32_t>(lua, field);
    const bool isOpen = field.file()->syntax() == protobuf::FileDescriptor::SYNTAX_PROTO3;
    if (!isOpen && !type.FindValueByNumber(number)) ThrowWrongKind(lua, field.name(), "a number of " + type.name());
    return number;
  }
  const auto* value = type.FindValueByName(lua_tostring(lua, -1));
  if (!value) ThrowWrongKind(lua, field.name(), "a name of " + type.name());
  return value->number();
}

/// Sets the field to the value at the top of the stack or, when it is repeated, adds that.
void Put(lua_State* lua, Message& message, const Field& field, int depth) {
  const Reflection& reflection = *message.GetReflection();
  // The setter and the adder of a kind have the same signature, so one call serves both. The key
  // and value of a map entry are not repeated, so they are set.
  const auto put = [&](auto set, auto add, auto value) {
    (reflection.*(field.is_repeated() ? add : set))(&message, &field, std::move(value));
  };
  const std::string& name = field.name();
  switch (field.cpp_type()) {
    case Field::CPPTYPE_INT32:
      return put(&Reflection::SetInt32, &Reflection::AddInt32, TopNarrowInteger<int32_t>(lua, field));
    case Field::CPPTYPE_UINT32:
      return put(&Reflection::SetUInt32, &Reflection::AddUInt32, TopNarrowInteger<uint32_t>(lua, field));
    case Field::CPPTYPE_INT64:
      return put(&Reflection::SetInt64, &Reflection::AddInt64, TopNarrowInteger<int64_t>(lua, field));
    case Field::CPPTYPE_UINT64:
      return put(&Reflection::SetUInt64, &Reflection::AddUInt64, TopNarrowInteger<uint64_t>(lua, field));
    case Field::CPPTYPE_FLOAT:
      return put(&Reflection::SetFloat, &Reflection::AddFloat, static_cast<float>(TopNumber(lua, name)));
    case Field::CPPTYPE_DOUBLE:
      return put(&Reflection::SetDouble, &Reflection::AddDouble, TopNumber(lua, name));
    case Field::CPPTYPE_BOOL:
      return put(&Reflection::SetBool, &Reflection::AddBool, TopBoolean(lua, name));
    case Field::CPPTYPE_ENUM:
      return put(&Reflection::SetEnumValue, &Reflection::AddEnumValue, TopEnumerator(lua, field));
    case Field::CPPTYPE_STRING:
      return put(&Reflection::SetString, &Reflection::AddString, TopString(lua, field));
    case Field::CPPTYPE_MESSAGE:
      // The parent owns the inner message either way. Creating it already makes the field present,
      // so an empty table encodes as an empty message, not as a missing one.
      Message* inner =
          field.is_repeated() ? reflection.AddMessage(&message, &field) : reflection.MutableMessage(&message, &field);
      return FillMessage(lua, *inner, TopTable(lua, name), depth + 1);
  }
}

void FillField(lua_State* lua, Message& message, const Field& field, int depth) {
  if (!field.is_repeated()) return Put(lua, message, field, depth);
  const int table = TopTable(lua, field.name());
  if (!field.is_map()) return ForEachElement(lua, table, [&] { Put(lua, message, field, depth); });
  ForEachPair(lua, table, [&] {
    // Protobuf treats a map as a repeated message with a key and a value field, so each pair
    // becomes one such entry.
    Message& entry = *message.GetReflection()->AddMessage(&message, &field);
    Put(lua, entry, *field.message_type()->map_value(), depth);
    // The value was on top and went first. `Put` reads the top, so a copy of the key goes there,
    // and is popped again because `ForEachPair` needs the stack as it left it.
    lua_pushvalue(lua, -2);
    Put(lua, entry, *field.message_type()->map_key(), depth);
    lua_pop(lua, 1);
  });
}

// Runs before a level is filled, so that a misspelt key is an error and not a field silently left
// out. A field that only `__index` supplies does not show up in this traversal, yet `FillMessage`
// still encodes it.
void CheckKeys(lua_State* lua, const protobuf::Descriptor& type, int table) {
  ForEachPair(lua, table, [&] {
    // The type is tested before `lua_tostring`, which would turn a number key into a string in
    // place and confuse `lua_next`.
    const bool isName = lua_type(lua, -2) == LUA_TSTRING;
    if (isName && type.FindFieldByName(lua_tostring(lua, -2))) return;
    const std::string key = isName ? Format("\"{0}\"", lua_tostring(lua, -2)) : Format("a {0}", luaL_typename(lua, -2));
    throw WireError(Format("{0} has no field {1}", type.full_name(), key));
  });
}

void FillMessage(lua_State* lua, Message& message, int table, int depth) {
  EnterLevel(lua, depth);
  const protobuf::Descriptor& type = *message.GetDescriptor();
  CheckKeys(lua, type, table);
  // The order is that of the type, not of the table. When a table sets two members of one oneof,
  // setting the second clears the first, so the one declared later stays.
  for (int i = 0; i < type.field_count(); ++i) {
    lua_getfield(lua, table, type.field(i)->name().c_str());
    if (!lua_isnil(lua, -1)) FillField(lua, message, *type.field(i), depth);
    lua_pop(lua, 1);
  }
}

// Decoding.

void PushMessage(lua_State* lua, const Message& message, int depth);

/// Pushes the field's value or, when it is repeated, the element at `index`.
void PushValue(lua_State* lua, const Message& message, const Field& field, int index, int depth) {
  const Reflection& reflection = *message.GetReflection();
  // `index` counts only for a repeated field; callers pass 0 otherwise. Values come back by copy,
  // and a string's copy lives until the push that uses it has returned.
  const auto get = [&](auto single, auto repeated) {
    return field.is_repeated() ? (reflection.*repeated)(message, &field, index) : (reflection.*single)(message, &field);
  };
  switch (field.cpp_type()) {
    case Field::CPPTYPE_INT32:
      return PushInteger(lua, get(&Reflection::GetInt32, &Reflection::GetRepeatedInt32));
    case Field::CPPTYPE_UINT32:
      return PushInteger(lua, get(&Reflection::GetUInt32, &Reflection::GetRepeatedUInt32));
    case Field::CPPTYPE_INT64:
      return PushInteger(lua, get(&Reflection::GetInt64, &Reflection::GetRepeatedInt64));
    case Field::CPPTYPE_UINT64:
      return PushUnsigned(lua, get(&Reflection::GetUInt64, &Reflection::GetRepeatedUInt64));
    case Field::CPPTYPE_FLOAT:
      return lua_pushnumber(lua, get(&Reflection::GetFloat, &Reflection::GetRepeatedFloat));
    case Field::CPPTYPE_DOUBLE:
      return lua_pushnumber(lua, get(&Reflection::GetDouble, &Reflection::GetRepeatedDouble));
    case Field::CPPTYPE_BOOL:
      return lua_pushboolean(lua, get(&Reflection::GetBool, &Reflection::GetRepeatedBool));
    case Field::CPPTYPE_STRING:
      return PushBytes(lua, get(&Reflection::GetString, &Reflection::GetRepeatedString));
    case Field::CPPTYPE_ENUM: {
      // The raw number is read, because an open enumeration can hold one that has no name. That is
      // pushed as a number, which `TopEnumerator` accepts again.
      const int number = get(&Reflection::GetEnumValue, &Reflection::GetRepeatedEnumValue);
      const auto* named = field.enum_type()->FindValueByNumber(number);
      return named ? PushBytes(lua, named->name()) : PushInteger(lua, number);
    }
    case Field::CPPTYPE_MESSAGE:
      return PushMessage(lua,
                         field.is_repeated() ? reflection.GetRepeatedMessage(message, &field, index)
                                             : reflection.GetMessage(message, &field),
                         depth + 1);
  }
}

void PushRepeated(lua_State* lua, const Message& message, const Field& field, int depth) {
  const Reflection& reflection = *message.GetReflection();
  const int repeated = field.is_map() ? PushMap(lua) : (lua_newtable(lua), lua_gettop(lua));
  for (int i = 0; i < reflection.FieldSize(message, &field); ++i) {
    if (field.is_map()) {
      const Message& entry = reflection.GetRepeatedMessage(message, &field, i);
      // `StoreInMap` wants the key below the value, so the key is pushed first.
      PushValue(lua, entry, *field.message_type()->map_key(), 0, depth);
      PushValue(lua, entry, *field.message_type()->map_value(), 0, depth);
      StoreInMap(lua, repeated);
    } else {
      PushValue(lua, message, field, i, depth);
      lua_rawseti(lua, repeated, i + 1);
    }
  }
  // Drops the slot that `PushMap` keeps above a map, so that the table itself is on top for the
  // caller. For a list it changes nothing.
  lua_settop(lua, repeated);
}

void PushMessage(lua_State* lua, const Message& message, int depth) {
  EnterLevel(lua, depth);
  lua_newtable(lua);
  const protobuf::Descriptor& type = *message.GetDescriptor();
  for (int i = 0; i < type.field_count(); ++i) {
    const Field& field = *type.field(i);
    // An unset field with presence stays nil. Fields without presence are given even so: a plain
    // proto3 number as 0, an empty list or map as an empty table.
    if (field.has_presence() && !message.GetReflection()->HasField(message, &field)) continue;
    field.is_repeated() ? PushRepeated(lua, message, field, depth) : PushValue(lua, message, field, 0, depth);
    lua_setfield(lua, -2, field.name().c_str());
  }
}

// The module's functions.

struct FirstError : protobuf::DescriptorPool::ErrorCollector {
  void AddError(const std::string& file, const std::string& element, const Message*, ErrorLocation,
                const std::string& problem) override {
    if (text.empty()) text = Format("{0}: {1}: {2}", file, element, problem);
  }
  std::string text;
};

int Load(lua_State* lua) {
  protobuf::FileDescriptorSet set;
  if (!Parse(set, CheckBytes(lua, 1)) || !set.IsInitialized()) throw WireError("that is no descriptor set");
  // The pool needs a file's imports before the file itself, so the set must list them in that
  // order. When one fails, those built before it stay loaded.
  for (const protobuf::FileDescriptorProto& file : set.file()) {
    FirstError error;
    if (!LoadedTypes(lua).pool.BuildFileCollectingErrors(file, &error)) throw WireError(error.text);
  }
  lua_pushboolean(lua, true);
  return 1;
}

int Encode(lua_State* lua) {
  const std::unique_ptr<Message> message = NewMessage(lua);
  luaL_checktype(lua, 2, LUA_TTABLE);
  FillMessage(lua, *message, 2, 0);
  CheckRequired(*message);
  PushBytes(lua, message->SerializeAsString());
  return 1;
}

int Decode(lua_State* lua) {
  const std::unique_ptr<Message> message = NewMessage(lua);
  if (!Parse(*message, CheckBytes(lua, 2))) throw WireError("the bytes are no " + message->GetTypeName());
  CheckRequired(*message);
  PushMessage(lua, *message, 0);
  return 1;
}

}  // namespace

int OpenProtobufModule(lua_State* lua) {
  static constexpr luaL_Reg kFunctions[] = {
      {"load", ThrowingToLua<Load>}, {"encode", ThrowingToLua<Encode>}, {"decode", ThrowingToLua<Decode>}, {}};
  lua_newtable(lua);
  // The box goes on top of the module's table because `luaL_setfuncs` takes it from there as the
  // one upvalue of all three functions and pops it, which leaves the table to return.
  PushBoxed<TypesBox>(lua, "pb types", std::make_unique<Types>());
  luaL_setfuncs(lua, kFunctions, 1);
  return 1;
}

}  // namespace vostrel
