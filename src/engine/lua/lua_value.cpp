/*
 * Holds Lua values for native code and makes protected calls into scripts. A LuaValue shares a
 * counted slot that names a registry reference and the serial of its state, so it reads as nil
 * once that state has closed. A LuaCall brackets the work on the main thread's stack: its
 * constructor notes the height and pushes the message handler, the caller pushes a function and
 * arguments, Run leaves one result at slot(), and the destructor restores the height. The
 * converters and LuaArgs turn stack positions into native values.
 */
#include "engine/lua/lua_value.h"

#include <algorithm>

#include "engine/base/format.h"
#include "engine/lua/lua_runtime.h"

namespace vostrel {
namespace {

// LuaJIT does not limit calls through native code, so endless recursion would overflow the machine's stack.
constexpr int kMaxCallDepth = 120;
// Slots that a LuaCall reserves for all that is pushed during it, including the tables that
// PushGlobal leaves behind.
constexpr int kStackRoom = 40;

/// Calls the function below `argumentCount` arguments, leaving one result.
void CallProtected(lua_State* lua, int argumentCount, int handler) {
  int& depth = LuaRuntime::current->callDepth;
  if (depth >= kMaxCallDepth) throw LuaError("calls between scripts and native code are nested too deeply");
  ++depth;
  // lua_pcall reports a script error as a status, so the depth is lowered after a failed call too.
  // The error message stays on the stack until the LuaCall is destroyed.
  const int status = lua_pcall(lua, argumentCount, 1, handler);
  --depth;
  if (status != 0) throw LuaError(lua_isstring(lua, -1) ? lua_tostring(lua, -1) : "unknown error");
}

/// Pushes a field of the value at `owner`, or nil when that has no fields, and returns the field's type.
int PushField(lua_State* lua, int owner, bool isTable, std::string_view name) {
  // A raw read runs no metamethod and so needs no protected call. Only a nil result goes on to the
  // slower way, since the field may be inherited. `owner` must be an absolute or pseudo index,
  // because the name is pushed before it is used.
  if (isTable) {
    lua_pushlstring(lua, name.data(), name.size());
    lua_rawget(lua, owner);
    if (const int type = lua_type(lua, -1); type != LUA_TNIL) return type;
    lua_pop(lua, 1);
  }
  // A metamethod may run, and fail.
  PushReference(lua, LuaRuntime::current->getField);
  lua_pushvalue(lua, owner);
  lua_pushlstring(lua, name.data(), name.size());
  CallProtected(lua, 2, 0);
  return lua_type(lua, -1);
}

}  // namespace

// With 5 values on the stack, the handler goes to position 6 and the first pushed value to 7,
// which is slot(). Without an open state `_lua` is null and the destructor does nothing.
LuaCall::LuaCall() : _lua(LuaRuntime::serial ? LuaRuntime::current->main : nullptr) {
  if (!_lua) return;
  if (!lua_checkstack(_lua, kStackRoom)) throw LuaError("stack overflow");
  _top = lua_gettop(_lua);
  _slot = _top + 2;
  PushReference(_lua, LuaRuntime::current->messageHandler);
}

LuaCall::~LuaCall() {
  if (_lua) lua_settop(_lua, _top);
}

// A value whose state has closed counts as nil here, so its old reference is not pushed.
bool LuaCall::PushFunction(const LuaValue& function) {
  if (!function) return false;
  function.Push(_lua);
  return true;
}

LuaType LuaCall::PushGlobal(std::string_view dottedName) {
  if (!_lua) return LuaType::Nil;
  // The tables on the way stay on the stack, which is cheaper than removing them.
  int type = LUA_TTABLE;
  // For "UI.OpenUI", UI is read from the globals and lands at `_slot`; it then becomes the owner
  // while `_slot` moves up one, to where OpenUI lands. So slot() ends at the last value, as Run
  // needs.
  for (int owner = LUA_GLOBALSINDEX;; owner = _slot++) {
    const auto dot = std::find(dottedName.begin(), dottedName.end(), '.');
    type = PushField(_lua, owner, type == LUA_TTABLE, {dottedName.begin(), dot});
    if (dot == dottedName.end()) return type == LUA_TFUNCTION ? LuaType::Function : LuaStack::TypeAt(_lua, _slot);
    dottedName = {dot + 1, dottedName.end()};
  }
}

// Whatever lies above the function is an argument: with the function at 7 and the top at 9 there
// are two. The result takes the function's place.
void LuaCall::Run() { CallProtected(_lua, lua_gettop(_lua) - slot(), _top + 1); }

// Shared by all copies of one LuaValue. The count is a plain int, so copies must stay on one
// thread.
struct LuaValue::Slot {
  int users;
  int reference;
  unsigned serial;
  LuaType type;

  // The serial keeps a reference number of a closed state from being looked up in a later one.
  bool isLive() const { return serial == LuaRuntime::serial; }
};

// Nil gets no slot. Other values are duplicated first, so that taking the reference leaves the
// caller's stack as it was.
LuaValue::LuaValue(lua_State* lua, int index) {
  const LuaType type = LuaStack::TypeAt(lua, index);
  if (type == LuaType::Nil || !LuaRuntime::serial) return;
  lua_pushvalue(lua, index);
  _slot = new Slot{1, PopReference(lua), LuaRuntime::serial, type};
}

LuaValue::LuaValue(const LuaValue& other) noexcept : _slot(other._slot) {
  if (_slot) ++_slot->users;
}

LuaValue::~LuaValue() {
  if (!_slot || --_slot->users > 0) return;
  // After its state has closed, the reference means nothing in the current registry, so only the
  // slot is freed.
  if (_slot->isLive()) luaL_unref(LuaRuntime::current->main, LUA_REGISTRYINDEX, _slot->reference);
  delete _slot;
}

LuaType LuaValue::type() const { return _slot && _slot->isLive() ? _slot->type : LuaType::Nil; }

bool LuaValue::operator==(const LuaValue& other) const {
  if (type() != other.type()) return false;
  // The types are equal here, so one nil means two. Values read separately from the same table
  // have different slots, which is why Lua must compare the rest.
  if (!*this || _slot == other._slot) return true;
  const LuaCall scope;
  Push(scope.lua());
  other.Push(scope.lua());
  return lua_rawequal(scope.lua(), -1, -2);
}

// May run a script's `__tostring`, and so may throw a LuaError.
std::string LuaValue::ToString() const {
  if (!*this) return "nil";
  LuaCall call;
  PushReference(call.lua(), LuaRuntime::current->toString);
  return call.Finish<std::string>(*this);
}

void LuaValue::Push(lua_State* lua) const { *this ? PushReference(lua, _slot->reference) : lua_pushnil(lua); }

LuaValue LuaTable::operator[](std::string_view name) const {
  if (!*this) return {};
  const LuaCall scope;
  Push(scope.lua());
  PushField(scope.lua(), scope.slot(), type() == LuaType::Table, name);
  // The table is at slot() and its field just above it, whichever way PushField found it.
  return {scope.lua(), scope.slot() + 1};
}

template <class T>
T LuaReferenceConvert<T>::Read(lua_State* lua, int index) {
  // This cannot happen for LuaValue, which matches anything, so the message needs only two names.
  if (Match(lua, index) == LuaMatch::None) {
    LuaStack::ThrowExpected(lua, index, std::same_as<T, LuaTable> ? "table" : "function");
  }
  return T(lua, index);
}

template <class T>
LuaMatch LuaReferenceConvert<T>::Match(lua_State* lua, int index) {
  if (std::same_as<T, LuaValue> || LuaStack::IsNil(lua, index)) return LuaMatch::Loose;
  const int wanted = std::same_as<T, LuaTable> ? LUA_TTABLE : LUA_TFUNCTION;
  return lua_type(lua, index) == wanted ? LuaMatch::Exact : LuaMatch::None;
}

// The header only declares Read and Match; these instantiations give other source files something
// to link to.
template struct LuaReferenceConvert<LuaValue>;
template struct LuaReferenceConvert<LuaFunction>;
template struct LuaReferenceConvert<LuaTable>;

void LuaConvert<Action>::Push(lua_State* lua, const Action& callback) {
  LuaStack::PushOwnedObject(lua, callback ? std::make_shared<LuaCallback>(callback) : nullptr);
}

Action LuaConvert<Action>::Read(lua_State* lua, int index) {
  // A callback that Push handed to a script comes back as the original Action, not wrapped in a
  // Lua call. Anything but an exact match is read as a function, where nil gives an empty Action.
  if (LuaConvert<LuaCallback>::Match(lua, index) == LuaMatch::Exact) {
    return LuaConvert<LuaCallback>::Read(lua, index).callback;
  }
  LuaFunction function = LuaConvert<LuaFunction>::Read(lua, index);
  if (!function) return {};
  return LuaFunctionCaller<void>{std::move(function)};
}

LuaMatch LuaConvert<Action>::Match(lua_State* lua, int index) {
  return std::max(LuaConvert<LuaCallback>::Match(lua, index), LuaConvert<LuaFunction>::Match(lua, index));
}

// With `first` 3 and the top at 5 the size is 3; with `first` 4 and the top at 2 it is 0, not -1.
LuaArgs::LuaArgs(lua_State* lua, int first)
    : _lua(lua), _first(first), _size(std::max(lua_gettop(lua) - first + 1, 0)) {}

std::string LuaArgs::Format(std::string_view format, int first) const {
  std::vector<FormatArg> args;
  // A deque does not move its elements when it grows at the end, so arguments that refer to these
  // texts stay valid.
  std::deque<std::string> texts;
  for (int i = first; i < _size; ++i) {
    switch (type(i)) {
      case LuaType::Nil:
        args.emplace_back();
        break;
      case LuaType::Boolean:
        args.emplace_back(Get<bool>(i));
        break;
      case LuaType::Number:
        // Lua has one kind of number; a whole one must suit the styles that are for integers.
        if (const auto whole = Get<int64_t>(i); static_cast<double>(whole) == Get<double>(i)) {
          args.emplace_back(whole);
        } else {
          // 2.5 comes here, as no integer equals it, while 3.0 was added as the integer 3.
          args.emplace_back(Get<double>(i));
        }
        break;
      case LuaType::Int64:
        args.emplace_back(Get<int64_t>(i));
        break;
      case LuaType::UInt64:
        args.emplace_back(Get<uint64_t>(i));
        break;
      default:
        args.emplace_back(texts.emplace_back(Get<LuaValue>(i).ToString()));
    }
  }
  return FormatList(format, args);
}

}  // namespace vostrel
