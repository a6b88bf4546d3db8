/*
 * Builds the global tables through which scripts reach C++, and carries calls from Lua to their
 * C++ targets. LuaBinding constructors collect declaring functions; InstallAll runs them, and the
 * LuaClass methods fill the current runtime's class records. Install then merges base classes into
 * derived ones and builds the Lua tables, so declarations must come before it. A member's closure
 * holds the address of its LuaMember as upvalue 1, so the records must stay in place while scripts
 * can call them. At call time Dispatch picks an overload by argument count and fit, and
 * AnswerMistake turns a type mistake into an error or a dead object's answer.
 */
#include "engine/lua/lua_binder.h"

#include <algorithm>
#include <limits>

#include "engine/base/immortal.h"
#include "engine/lua/lua_runtime.h"

namespace vostrel {
namespace {

using Kind = LuaClass::Kind;

/// Joins a class's table, accessors and object metatable. In Lua, so that the compiler can see through a look-up.
constexpr std::string_view kAssembleClass = R"lua(
local name, class, getters, setters, staticGetters, staticSetters, meta = ...
local error, next, rawget, rawset, tostring = error, next, rawget, rawset, tostring

local function refuse(key)
  error(name .. "." .. tostring(key) .. " cannot be set", 3)
end

meta.__index = not next(getters) and class or function(object, key)
  local member = rawget(class, key)
  if member ~= nil then return member end
  local get = getters[key]
  if get then return (get(object)) end
end

function meta.__newindex(object, key, value)
  (setters[key] or refuse(key))(object, value)
end

rawset(_G, name, setmetatable(class, {
  __index = function(_, key)
    local get = staticGetters[key]
    if get then return (get()) end
  end,
  __newindex = function(_, key, value)
    local set = staticSetters[key] or staticGetters[key] and refuse(key)
    if set then set(value) else rawset(class, key, value) end
  end,
  __call = class.New and function(_, ...) return class.New(...) end,
}))
)lua";

struct Bindings {
  // Kept after use, since InstallAll runs the whole list again for the next state.
  std::vector<void (*)(LuaBinder&)> declarations;
};

// Both ends are inclusive. A variadic overload has the largest int as its maximum, so it has no
// upper limit.
bool TakesCount(const LuaOverload& overload, int count) {
  return count >= overload.minCount && count <= overload.maxCount;
}

// Counts from 0: with four parameters and one default it is 3. Without defaults it equals the
// parameter count, so no parameter lies at or beyond it.
int FirstDefaulted(const LuaOverload& overload) {
  return overload.callable.signature->parameterCount - static_cast<int>(overload.defaults.size());
}

/// Higher for more exact matches; negative when an argument does not suit at all.
int Score(lua_State* lua, const LuaOverload& overload, int count) {
  const LuaSignature& signature = *overload.callable.signature;
  int score = 0;
  // Arguments beyond the parameters, which a variadic overload allows, do not count, and neither
  // do parameters left without an argument.
  for (int i = 0; i < std::min(count, signature.parameterCount); ++i) {
    // FillDefaults will replace this nil, so it speaks neither for nor against the overload.
    if (i >= FirstDefaulted(overload) && lua_isnil(lua, i + 1)) continue;
    const LuaMatch match = signature.parameters[i](lua, i + 1);
    if (match == LuaMatch::None) return -1;
    score += match == LuaMatch::Exact;
  }
  return score;
}

/// The only overload for the number of arguments, or else the first of those that suit them best.
const LuaOverload* Choose(lua_State* lua, const LuaMember& member, int count) {
  const LuaOverload* chosen = nullptr;
  int candidates = 0;
  for (const LuaOverload& overload : member.overloads) {
    if (!TakesCount(overload, count)) continue;
    chosen = &overload;
    ++candidates;
  }
  // A lone candidate is returned without a look at its arguments. If one does not suit, reading it
  // raises an error that names the argument, which says more than the general one for a null
  // result.
  if (candidates <= 1) return chosen;

  chosen = nullptr;
  // Score gives -1 for an unsuitable overload, which cannot beat this start, so the result stays
  // null when none suits.
  int best = -1;
  for (const LuaOverload& overload : member.overloads) {
    const int score = TakesCount(overload, count) ? Score(lua, overload, count) : -1;
    // An equal score does not replace the earlier overload. Inherit relies on this to let a
    // class's own overloads win over inherited ones.
    if (score <= best) continue;
    best = score;
    chosen = &overload;
  }
  return chosen;
}

void FillDefaults(lua_State* lua, const LuaOverload& overload) {
  // Pads the missing arguments with nil, so that omitted and explicit nil look alike below. With
  // four parameters, two defaults and three arguments, the stack grows to 4 and the loop checks
  // places 3 and 4. Nothing is cut off: an overload with defaults is not variadic, and TakesCount
  // has bounded the count.
  lua_settop(lua, overload.callable.signature->parameterCount);
  int index = FirstDefaulted(overload);
  for (const LuaValue& value : overload.defaults) {
    if (!lua_isnil(lua, ++index)) continue;
    value.Push(lua);
    lua_replace(lua, index);
  }
}

/// The class's own answer, when the call is on a dead object and there is one.
LuaClass::DeadHandler DeadHandlerFor(lua_State* lua, const LuaMember& member) {
  const bool hasObject = member.kind == Kind::Method || member.kind == Kind::Getter || member.kind == Kind::Setter;
  const auto* box = hasObject ? ToBox<LuaObjectBox>(lua, 1) : nullptr;
  // The box outlives its object: a null object in a box that is still there marks a dead one.
  return box && !box->object.get() ? box->info->whenDead : nullptr;
}

// Runs after a LuaTypeError, so a call that succeeds pays nothing for the check for dead objects.
// Without a handler for a dead object, the mistake goes on as a LuaError that names the member.
[[gnu::noinline]] int AnswerMistake(lua_State* lua, const LuaMember& member, const LuaOverload& overload, int count,
                                    const LuaTypeError& mistake) {
  if (const LuaClass::DeadHandler handler = DeadHandlerFor(lua, member)) {
    // Drops what the failed call or FillDefaults put above the script's own arguments, so that the
    // handler sees just those.
    lua_settop(lua, count);
    handler(member.name, LuaArgs(lua, 2));
    if (!overload.deadResult) return overload.callable.signature->pushNeutral(lua);
    overload.deadResult.Push(lua);
    return 1;
  }
  // A position beyond the parameters is that of a list's element.
  const bool isArgument = mistake.index() <= std::max(count, overload.callable.signature->parameterCount);
  // The object counts as an argument: in `object:Name(x)` a wrong x is reported as #2.
  throw LuaError("bad argument " + (isArgument ? "#" + std::to_string(mistake.index()) + " " : "") + "to " +
                 member.owner->name + "." + member.name + " (" + mistake.what() + ")");
}

[[gnu::always_inline]] inline int CallOverload(lua_State* lua, const LuaMember& member, const LuaOverload& overload,
                                               int count) {
  try {
    // Reading the arguments and running the target both happen in here, so a LuaTypeError from
    // either is answered. Other exceptions pass on to the caller.
    return overload.callable.signature->call(lua, overload.callable.target);
  } catch (const LuaTypeError& mistake) {
    return AnswerMistake(lua, member, overload, count, mistake);
  }
}

[[gnu::noinline]] int ChooseAndCall(lua_State* lua, const LuaMember& member, int count) {
  const LuaOverload* overload = Choose(lua, member, count);
  if (!overload) throw LuaError("invalid arguments to method: " + member.owner->name + "." + member.name);
  if (!overload->defaults.empty()) FillDefaults(lua, *overload);
  // The count is still the one the script gave, not the one after FillDefaults, since
  // AnswerMistake cuts the stack back to it.
  return CallOverload(lua, member, *overload, count);
}

int Dispatch(lua_State* lua) {
  const auto& member = *static_cast<const LuaMember*>(lua_touserdata(lua, lua_upvalueindex(1)));
  const int count = lua_gettop(lua);
  // PushMembers sets plainCount for a member with a single overload and no defaults, so a match
  // needs no choice and nothing filled in. A negative plainCount equals no count and leads to the
  // full search.
  return count == member.plainCount ? CallOverload(lua, member, member.overloads[0], count)
                                    : ChooseAndCall(lua, member, count);
}

/// Gives a class the members of its bases. Its own overloads come first, and so win a tie.
void Inherit(LuaClassInfo& info) {
  // Null for a class without a base and for one already merged, so Install may visit the classes
  // in any order.
  if (!info.baseType) return;
  auto& classes = LuaRuntime::current->classes;
  const auto base = std::find_if(classes.begin(), classes.end(), [&](const LuaClassInfo& other) {
    return other.type && other.type->info == *info.baseType;
  });
  if (base == classes.end()) throw std::logic_error("The base class of " + info.name + " is not exported.");
  // The base must be complete first, so that the members of its own bases come along with it.
  Inherit(*base);
  info.base = &*base;
  // Marks the class as merged. A second pass would append the inherited overloads again.
  info.baseType = nullptr;
  if (!info.whenDead) info.whenDead = base->whenDead;
  // Keys already present are left alone, so a class's own constant hides the inherited one.
  info.constants.insert(base->constants.begin(), base->constants.end());
  for (const auto& [key, inherited] : base->members) {
    // A copied member keeps its owner, so error messages name the class that declared it.
    const auto [own, isNew] = info.members.emplace(key, inherited);
    auto& overloads = own->second.overloads;
    if (!isNew) overloads.insert(overloads.end(), inherited.overloads.begin(), inherited.overloads.end());
  }
}

/// Pushes a table of the members of these kinds.
void PushMembers(lua_State* lua, LuaClassInfo& info, std::initializer_list<Kind> kinds) {
  lua_newtable(lua);
  for (auto& [key, member] : info.members) {
    // Compares the member's own kind, not the slot in its key, in which methods are stored as
    // functions.
    if (std::find(kinds.begin(), kinds.end(), member.kind) == kinds.end()) continue;
    if (member.overloads.size() == 1 && member.overloads[0].defaults.empty())
      member.plainCount = member.overloads[0].minCount;
    // The direct code answers for the first overload alone, so it is used just where plainCount
    // shows that there is no other.
    const auto direct = member.plainCount >= 0 ? member.overloads[0].callable.direct : nullptr;
    // Dispatch, LuaCallingMember and LuaAnswerDirectFault read this address back from upvalue 1.
    lua_pushlightuserdata(lua, &member);
    lua_pushcclosure(lua, direct ? direct : Catching<Dispatch>, 1);
    lua_setfield(lua, -2, member.name.c_str());
  }
}

void InstallClass(LuaClassInfo& info, const LuaValue& assemble) {
  LuaCall call;
  lua_State* lua = call.lua();
  // From here on the order of pushes must match the parameter list at the top of kAssembleClass:
  // name, class table, the four accessor tables, metatable.
  call.PushFunction(assemble);
  PushLua(lua, info.name);
  PushMembers(lua, info, {Kind::Function, Kind::Method});
  // Constants go into the class table just pushed, and replace a function of the same name.
  for (const auto& [name, value] : info.constants) {
    value.Push(lua);
    lua_setfield(lua, -2, name.c_str());
  }
  for (const Kind kind : {Kind::Getter, Kind::Setter, Kind::StaticGetter, Kind::StaticSetter}) {
    PushMembers(lua, info, {kind});
  }
  PushObjectMetatable(lua);
  // One copy goes into the reference kept in the class record, the other remains as the script's
  // last argument.
  lua_pushvalue(lua, -1);
  info.metatable = PopReference(lua);
  call.Run();
}

}  // namespace

int LuaDispatch(lua_State* lua) { return Catching<Dispatch>(lua); }

std::string_view LuaCallingMember(lua_State* lua) {
  return static_cast<const LuaMember*>(lua_touserdata(lua, lua_upvalueindex(1)))->name;
}

int LuaAnswerDirectFault(lua_State* lua, int count, std::exception_ptr fault) {
  try {
    // AnswerMistake can throw in its turn, from inside the inner handler. The outer try catches
    // that as well as the faults that were no type mistake.
    try {
      std::rethrow_exception(fault);
    } catch (const LuaTypeError& mistake) {
      const auto& member = *static_cast<const LuaMember*>(lua_touserdata(lua, lua_upvalueindex(1)));
      return AnswerMistake(lua, member, member.overloads[0], count, mistake);
    }
  } catch (const std::exception& error) {
    // Lua copies the text, so the message survives the release of the exception.
    lua_pushstring(lua, error.what());
  }
  // Nothing of the fault may be left when the error leaves this frame.
  fault = nullptr;
  lua_cpcall(
      lua, [](lua_State*) { return 0; }, nullptr);
  // The empty protected call leaves the stack as it was, so the message is still on top for this
  // call, which does not return.
  return lua_error(lua);
}

LuaClass& LuaClass::WhenDead(DeadHandler handler) {
  _info.whenDead = handler;
  return *this;
}

LuaClass& LuaClass::_Add(Kind kind, const char* name, const LuaCallable& callable,
                         std::initializer_list<LuaValue> defaults) {
  const LuaSignature& signature = *callable.signature;
  // Three parameters with two defaults give 1; more defaults than parameters give a negative
  // number, which is refused below.
  const int firstDefaulted = signature.parameterCount - static_cast<int>(defaults.size());
  if (firstDefaulted < 0 || (signature.isVariadic && defaults.size() > 0)) {
    throw std::logic_error(_info.name + "." + name + " cannot have these defaults.");
  }
  // A function and a method of one name are overloads of each other, since they share a field of the class's table.
  const Kind slot = kind == Kind::Method ? Kind::Function : kind;
  LuaMember& member = _info.members.try_emplace({slot, name}, LuaMember{&_info, kind, name}).first->second;
  // With four required parameters and one default, the overload takes 3 to 4 arguments. With a
  // trailing optional parameter and no defaults, the signature's own required count sets the
  // minimum.
  LuaOverload& overload = member.overloads.emplace_back(LuaOverload{
      .callable = callable,
      .defaults = defaults,
      .minCount = std::min(signature.requiredCount, firstDefaulted),
      .maxCount = signature.isVariadic ? std::numeric_limits<int>::max() : signature.parameterCount,
  });
  // A property's dead result is its getter's.
  if (kind != Kind::Setter) _info.lastDeclared = &overload;
  return *this;
}

LuaClass& LuaClass::_AddConstant(const char* name, LuaValue value) {
  _info.constants[name] = std::move(value);
  return *this;
}

LuaClass& LuaClass::_SetDeadResult(LuaValue value) {
  // Needs a member declared before it on this class. It reaches the overload added last; others of
  // the same name keep their own answer.
  _info.lastDeclared->deadResult = std::move(value);
  return *this;
}

LuaClass LuaBinder::_Class(const char* name, const LuaStack::ObjectType* type, const std::type_info* base) {
  auto& classes = LuaRuntime::current->classes;
  // Matching by name lets several places declare parts of one class. The null checks below keep a
  // later declaration without type or base from erasing those given earlier.
  const auto known = std::find_if(classes.begin(), classes.end(), [&](const auto& info) { return info.name == name; });
  LuaClassInfo& info = known != classes.end() ? *known : classes.emplace_back(LuaClassInfo{.name = name});
  if (type) info.type = type;
  if (base) info.baseType = base;
  return LuaClass(info);
}

void LuaBinder::_Enum(const char* name, const std::type_info& type, std::span<const EnumEntry> entries) {
  const LuaCall scope;
  lua_newtable(scope.lua());
  for (const EnumEntry& entry : entries) {
    PushLua(scope.lua(), entry.name());
    LuaStack::PushEnum(scope.lua(), type, entry.value, entry.name());
    LuaStack::StoreField(scope.lua());
  }
  lua_setglobal(scope.lua(), name);
}

void LuaBinder::Install() {
  LuaRuntime& runtime = *LuaRuntime::current;
  const LuaCall scope;
  // The leading "=" makes Lua show the rest as the chunk's name in messages.
  luaL_loadbuffer(scope.lua(), kAssembleClass.data(), kAssembleClass.size(), "=binder");
  const LuaValue assemble(scope.lua(), scope.slot());
  // Merging has to finish for all classes first, since InstallClass builds its tables and settles
  // plainCount from the final overload lists.
  for (LuaClassInfo& info : runtime.classes) Inherit(info);
  for (LuaClassInfo& info : runtime.classes) InstallClass(info, assemble);
  runtime.classOfType.clear();
}

bool LuaBinder::IsInstance(Tracked& object, std::string_view className) {
  const auto& classes = LuaRuntime::current->classes;
  return std::any_of(classes.begin(), classes.end(), [&](const LuaClassInfo& info) {
    // A class without a type has static members only, and so has no instances.
    return info.name == className && info.type && info.type->isInstance(object);
  });
}

// Namespace-scope objects in different source files are constructed in no fixed order, so a
// declaring function must not count on another having run. Looking classes up by name and
// resolving bases in Install make that possible.
LuaBinding::LuaBinding(void (*declare)(LuaBinder&)) { Immortal<Bindings>().declarations.push_back(declare); }

void LuaBinding::InstallAll() {
  LuaBinder binder;
  for (const auto declare : Immortal<Bindings>().declarations) declare(binder);
  binder.Install();
}

}  // namespace vostrel
