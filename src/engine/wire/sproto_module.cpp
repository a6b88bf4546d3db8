/*
 * Converts between Lua tables and sproto bytes by a schema that the script supplies. A script
 * makes a schema object, asks it for a type or a protocol, and passes the type to encode or
 * decode. Both recurse through nested structures, work at the top of the Lua stack, and leave the
 * layout of the bytes to the sproto writer and reader. Saved schemas lie in a table that the
 * module's functions share, from which they can be loaded again by number.
 */
#include <cmath>
#include <memory>

#include "engine/base/numbers.h"
#include "engine/wire/lua_codec.h"
#include "engine/wire/lua_modules.h"
#include "engine/wire/sproto.h"
#include "engine/wire/sproto_schema.h"

namespace vostrel {
namespace {

using Field = SprotoType::Field;
using Kind = Field::Kind;

// A type object shares the ownership of its schema, so it outlasts `deleteproto`.
using SchemaBox = std::shared_ptr<const SprotoSchema>;
using TypeBox = std::shared_ptr<const SprotoType>;

constexpr char kSchemaName[] = "sproto schema";
constexpr char kTypeName[] = "sproto type";
constexpr int kSavedSchemas = lua_upvalueindex(1);

// Encoding. Each function takes its value from the top of the stack and leaves it there.

std::string EncodeStructure(lua_State* lua, const SprotoType& type, int table, int depth);

int64_t TopWireInteger(lua_State* lua, const Field& field) {
  if (field.multiplier == 1) return TopInteger(lua, field.name);
  // A field with a multiplier travels as a scaled whole number. Rounding is needed: 1.15 * 100
  // gives 114.99999999999999, which the cast alone would cut to 114. `PushWireInteger` divides
  // again.
  const double scaled = std::round(TopNumber(lua, field.name) * field.multiplier);
  // Written as a negation so that NaN, which compares false, is refused as well. The cast has no
  // defined result for NaN or from 2^63 up.
  if (!(std::abs(scaled) < 0x1p63)) ThrowWrongKind(lua, field.name, "a number in range");
  return static_cast<int64_t>(scaled);
}

std::string TopItem(lua_State* lua, const Field& field, int depth) {
  if (!field.structure) return std::string(TopBytes(lua, field.name));
  return EncodeStructure(lua, *field.structure, TopTable(lua, field.name), depth + 1);
}

/// Of a map's key and value, which lie at the top of the stack.
std::string EncodePair(lua_State* lua, const Field& map, int depth) {
  // Builds the structure that the pair stands for as a temporary table, so that it is encoded like
  // any other element. The new table shifts the key to -3 and the value to -2, and each
  // `lua_setfield` pops its copy, so those positions hold for both steps.
  lua_createtable(lua, 0, 2);
  lua_pushvalue(lua, -3);
  lua_setfield(lua, -2, map.key->name.c_str());
  lua_pushvalue(lua, -2);
  lua_setfield(lua, -2, map.mapped->name.c_str());
  std::string bytes = TopItem(lua, map, depth);
  lua_pop(lua, 1);
  return bytes;
}

void EncodeArray(lua_State* lua, SprotoWriter& writer, const Field& field, int depth) {
  const int table = TopTable(lua, field.name);
  // Integers are gathered first, because the width of the array depends on all of them.
  if (field.kind == Kind::Integer) {
    std::vector<int64_t> values;
    ForEachElement(lua, table, [&] { values.push_back(TopWireInteger(lua, field)); });
    return writer.Integers(field.tag, values);
  }
  if (field.kind == Kind::Double) {
    std::vector<double> values;
    ForEachElement(lua, table, [&] { values.push_back(TopNumber(lua, field.name)); });
    return writer.Doubles(field.tag, values);
  }
  std::string array;
  const auto append = [&] {
    if (field.kind == Kind::Boolean) {
      // A boolean is one bare byte, without the length that `AppendItem` puts before other
      // elements.
      array += static_cast<char>(TopBoolean(lua, field.name));
    } else {
      SprotoWriter::AppendItem(array, field.mapped ? EncodePair(lua, field, depth) : TopItem(lua, field, depth));
    }
  };
  // With a key but no mapped field, the table's own keys are not encoded: each element goes out as
  // it stands, with the key that its own field holds.
  field.key ? ForEachPair(lua, table, append) : ForEachElement(lua, table, append);
  writer.Item(field.tag, array);
}

void EncodeField(lua_State* lua, SprotoWriter& writer, const Field& field, int depth) {
  if (field.isArray) return EncodeArray(lua, writer, field, depth);
  switch (field.kind) {
    case Kind::Integer:
      return writer.Integer(field.tag, TopWireInteger(lua, field));
    case Kind::Boolean:
      return writer.Boolean(field.tag, TopBoolean(lua, field.name));
    case Kind::Double:
      return writer.Double(field.tag, TopNumber(lua, field.name));
    default:
      return writer.Item(field.tag, TopItem(lua, field, depth));
  }
}

std::string EncodeStructure(lua_State* lua, const SprotoType& type, int table, int depth) {
  EnterLevel(lua, depth);
  SprotoWriter writer;
  // The fields must be in rising tag order, or the writer throws. A nil field is left out, and a
  // key that the type does not have is passed over.
  for (const Field& field : type.fields) {
    lua_getfield(lua, table, field.name.c_str());
    if (!lua_isnil(lua, -1)) EncodeField(lua, writer, field, depth);
    lua_pop(lua, 1);
  }
  return writer.bytes();
}

// Decoding.

/// Fills the table at the top of the stack and returns how many bytes the structure took.
size_t DecodeStructure(lua_State* lua, const SprotoType& type, std::string_view bytes, int depth);

void PushWireInteger(lua_State* lua, const Field& field, int64_t value) {
  field.multiplier == 1 ? PushInteger(lua, value) : lua_pushnumber(lua, static_cast<double>(value) / field.multiplier);
}

// Only the outermost structure may have bytes after it: those are the next one's.
void PushItem(lua_State* lua, const Field& field, std::string_view item, int depth) {
  if (!field.structure) return PushBytes(lua, item);
  lua_newtable(lua);
  if (DecodeStructure(lua, *field.structure, item, depth + 1) != item.size())
    throw WireError("a structure in \"" + field.name + "\" has bytes after its fields");
}

/// Moves the element at the top of the stack into the map at `map`.
void StoreElement(lua_State* lua, const Field& field, int map) {
  lua_getfield(lua, -1, field.key->name.c_str());
  if (lua_isnil(lua, -1)) throw WireError("an element of \"" + field.name + "\" has no key");
  // Keyed by `id`, the element {id = 7, name = "x"} is stored whole under 7; when `name` is the
  // mapped field, only "x" is.
  field.mapped ? lua_getfield(lua, -2, field.mapped->name.c_str()) : lua_pushvalue(lua, -2);
  if (lua_isnil(lua, -1)) throw WireError("an element of \"" + field.name + "\" has no value");
  StoreInMap(lua, map);
  lua_pop(lua, 1);
}

void PushArray(lua_State* lua, const Field& field, const SprotoField& value, int depth) {
  const int array = field.key ? PushMap(lua) : (lua_newtable(lua), lua_gettop(lua));
  // `push` must leave exactly one value on top, which is then moved into the table. The
  // `lua_settop` at the end drops the slot that `PushMap` keeps.
  const auto fill = [&](const auto& elements, const auto& push) {
    int count = 0;
    for (const auto element : elements) {
      push(element);
      field.key ? StoreElement(lua, field, array) : lua_rawseti(lua, array, ++count);
    }
    lua_settop(lua, array);
  };
  switch (field.kind) {
    case Kind::Integer:
      return fill(value.AsIntegers(), [&](int64_t number) { PushWireInteger(lua, field, number); });
    case Kind::Boolean:
      return fill(value.AsItem(), [&](char byte) { lua_pushboolean(lua, byte != 0); });
    case Kind::Double:
      return fill(value.AsDoubles(), [&](double number) { lua_pushnumber(lua, number); });
    default:
      return fill(value.AsItems(), [&](std::string_view item) { PushItem(lua, field, item, depth); });
  }
}

void PushField(lua_State* lua, const Field& field, const SprotoField& value, int depth) {
  if (field.isArray) return PushArray(lua, field, value, depth);
  switch (field.kind) {
    case Kind::Integer:
      return PushWireInteger(lua, field, value.AsInteger());
    case Kind::Boolean:
      return lua_pushboolean(lua, value.AsBoolean());
    case Kind::Double:
      return lua_pushnumber(lua, value.AsDouble());
    default:
      return PushItem(lua, field, value.AsItem(), depth);
  }
}

size_t DecodeStructure(lua_State* lua, const SprotoType& type, std::string_view bytes, int depth) {
  EnterLevel(lua, depth);
  SprotoReader reader(bytes);
  while (const auto value = reader.Next()) {
    // An unknown tag is passed over. `Next` has already taken its item, so the fields after it are
    // still read from the right place.
    if (const Field* field = type.FindField(value->tag())) {
      PushField(lua, *field, *value, depth);
      lua_setfield(lua, -2, field->name.c_str());
    }
  }
  // Correct only because the loop ran to the last field: until then `rest` can still hold items of
  // this structure.
  return bytes.size() - reader.rest().size();
}

// The module's functions.

template <class Box>
Box CheckBox(lua_State* lua, int index, const char* name) {
  const Box& box = *static_cast<Box*>(luaL_checkudata(lua, index, name));
  luaL_argcheck(lua, box, index, "it has been deleted");
  // Returns a copy of the pointer, so that the object lives through the call even if a script's
  // metamethod deletes the box meanwhile.
  return box;
}

void PushType(lua_State* lua, const SchemaBox& schema, const SprotoType* type) {
  // The box's pointer is made from `schema` and `type`: it points to the type but counts as an
  // owner of the schema.
  type ? void(PushBoxed<TypeBox>(lua, kTypeName, schema, type)) : lua_pushnil(lua);
}

int NewProto(lua_State* lua) {
  try {
    // The schema is made before the box, so a refused one leaves no box on the stack and the
    // script gets nil. Other exceptions go on to `ThrowingToLua`.
    PushBoxed<SchemaBox>(lua, kSchemaName, std::make_shared<SprotoSchema>(CheckBytes(lua, 1)));
  } catch (const WireError&) {
    lua_pushnil(lua);
  }
  return 1;
}

int DeleteProto(lua_State* lua) {
  // This does not go through `CheckBox`, so deleting twice is no error. Boxes from `saveproto` and
  // `loadproto` keep their own share of the schema.
  static_cast<SchemaBox*>(luaL_checkudata(lua, 1, kSchemaName))->reset();
  return 0;
}

int QueryType(lua_State* lua) {
  const auto schema = CheckBox<SchemaBox>(lua, 1, kSchemaName);
  PushType(lua, schema, schema->FindType(CheckBytes(lua, 2)));
  return 1;
}

/// What `protocol` gives as the response of one that is answered with no body. `encode` and `decode` take it in place
/// of a type, for a body that is not there.
bool IsEmptyAnswer(lua_State* lua, int index) {
  return lua_type(lua, index) == LUA_TLIGHTUSERDATA && !lua_touserdata(lua, index);
}

int Encode(lua_State* lua) {
  if (IsEmptyAnswer(lua, 1)) {
    luaL_argcheck(lua, lua_isnoneornil(lua, 2), 2, "an answer with no body has no fields");
    lua_pushliteral(lua, "");
    return 1;
  }
  const auto type = CheckBox<TypeBox>(lua, 1, kTypeName);
  luaL_checktype(lua, 2, LUA_TTABLE);
  PushBytes(lua, EncodeStructure(lua, *type, 2, 0));
  return 1;
}

int Decode(lua_State* lua) {
  if (IsEmptyAnswer(lua, 1)) return 0;
  const auto type = CheckBox<TypeBox>(lua, 1, kTypeName);
  const std::string_view bytes = CheckBytes(lua, 2);
  // A table passed in is filled in place, and fields that the bytes do not hold keep their old
  // values. It is pushed again because `DecodeStructure` fills the one on top.
  if (lua_isnoneornil(lua, 3)) {
    lua_newtable(lua);
  } else {
    luaL_checktype(lua, 3, LUA_TTABLE);
    lua_pushvalue(lua, 3);
  }
  // The count of bytes goes above the table, so the script gets both and can find what follows the
  // structure.
  lua_pushnumber(lua, static_cast<double>(DecodeStructure(lua, *type, bytes, 0)));
  return 2;
}

template <void (*kTransform)(std::string_view, std::string&)>
int Repack(lua_State* lua) {
  std::string out;
  kTransform(CheckBytes(lua, 1), out);
  PushBytes(lua, out);
  return 1;
}

int Protocol(lua_State* lua) {
  const auto schema = CheckBox<SchemaBox>(lua, 1, kSchemaName);
  // Goes by the exact type, so the string "3" is looked up as a name. The first result is the
  // other half: the name for a tag, the tag for a name.
  const bool byTag = lua_type(lua, 2) == LUA_TNUMBER;
  const SprotoProtocol* protocol =
      byTag ? schema->FindProtocol(SaturatingInt(lua_tonumber(lua, 2))) : schema->FindProtocol(CheckBytes(lua, 2));
  if (!protocol) return 0;
  byTag ? PushBytes(lua, protocol->name) : lua_pushinteger(lua, protocol->tag);
  PushType(lua, schema, protocol->request);
  // The third result tells three cases apart: a type, this null pointer for an answer with no
  // body, and nil when there is neither.
  if (!protocol->response && protocol->isAnsweredEmpty) {
    lua_pushlightuserdata(lua, nullptr);
  } else {
    PushType(lua, schema, protocol->response);
  }
  return 3;
}

/// The zero value of one element, where a structure's is its type's name.
void PushZero(lua_State* lua, const Field& field) {
  if (field.structure) return PushBytes(lua, field.structure->name);
  if (field.kind == Kind::String) return lua_pushliteral(lua, "");
  field.kind == Kind::Boolean ? lua_pushboolean(lua, false) : lua_pushnumber(lua, 0);
}

// A nested structure is only marked with its type, since a type may hold itself; an array is marked with the zero value
// of its elements.
int Default(lua_State* lua) {
  const auto type = CheckBox<TypeBox>(lua, 1, kTypeName);
  lua_newtable(lua);
  for (const Field& field : type->fields) {
    // An array of integers gives {__array = 0}, a structure of type `Pos` gives {__type = "Pos"},
    // and an array of those gives {__array = "Pos"}.
    if (field.isArray || field.structure) {
      lua_createtable(lua, 0, 1);
      PushZero(lua, field);
      lua_setfield(lua, -2, field.isArray ? "__array" : "__type");
    } else {
      PushZero(lua, field);
    }
    lua_setfield(lua, -2, field.name.c_str());
  }
  return 1;
}

int SaveProto(lua_State* lua) {
  const int slot = SaturatingInt(luaL_optnumber(lua, 2, 0));
  // The slot gets a box of its own, so that `deleteproto` on the original does not empty it. A
  // schema already saved there is replaced.
  PushBoxed<SchemaBox>(lua, kSchemaName, CheckBox<SchemaBox>(lua, 1, kSchemaName));
  lua_rawseti(lua, kSavedSchemas, slot);
  return 0;
}

int LoadProto(lua_State* lua) {
  lua_rawgeti(lua, kSavedSchemas, SaturatingInt(luaL_optnumber(lua, 1, 0)));
  // Each load makes a new box too, so deleting a loaded schema leaves the saved one as it is. An
  // empty slot gives nil.
  if (!lua_isnil(lua, -1)) PushBoxed<SchemaBox>(lua, kSchemaName, CheckBox<SchemaBox>(lua, -1, kSchemaName));
  return 1;
}

}  // namespace

int OpenSprotoModule(lua_State* lua) {
  static constexpr luaL_Reg kFunctions[] = {
      {"newproto", ThrowingToLua<NewProto>},
      {"deleteproto", DeleteProto},
      {"querytype", QueryType},
      {"encode", ThrowingToLua<Encode>},
      {"decode", ThrowingToLua<Decode>},
      {"pack", ThrowingToLua<Repack<SprotoPack>>},
      {"unpack", ThrowingToLua<Repack<SprotoUnpack>>},
      {"protocol", Protocol},
      {"default", Default},
      {"saveproto", SaveProto},
      {"loadproto", LoadProto},
      {},
  };
  lua_newtable(lua);
  // This second table holds the saved schemas. `luaL_setfuncs` pops it and makes it the one
  // upvalue of all the functions, which leaves the module's table to return.
  lua_newtable(lua);
  luaL_setfuncs(lua, kFunctions, 1);
  return 1;
}

}  // namespace vostrel
