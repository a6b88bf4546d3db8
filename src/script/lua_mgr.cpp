#include "script/lua_mgr.h"

#include <atomic>
#include <csignal>
#include <map>

#include <lua.hpp>

#include "core/log/log.h"
#include "engine/base/immortal.h"
#include "engine/host/main_loop.h"
#include "engine/lua/lua_binder.h"
#include "engine/lua/lua_state.h"
#include "engine/wire/lua_modules.h"
#include "res/load/text_operation.h"
#include "res/update/res_helper.h"

namespace vostrel {
namespace {

struct Overrides {
  std::map<std::string, LuaFunction, std::less<>> byName;
};

void LogMissing(std::string_view kind, std::string_view name) { Log::Info("Lua {0} {1} not exists", kind, name); }

template <class T>
T FindGlobal(LuaState* lua, std::string_view kind, std::string_view name) {
  T value = lua ? lua->Find(name).As<T>() : T();
  if (!value) LogMissing(kind, name);
  return value;
}

/// The state that a stuck frame's breaker may interrupt: null while none is open.
std::atomic<lua_State*> interruptible = nullptr;

void Interrupt(lua_State* lua, lua_Debug*) {
  lua_sethook(lua, nullptr, 0, 0);
  // Inside a hook the running function is level 0, and its line is where the script was stuck.
  luaL_where(lua, 0);
  lua_pushliteral(lua, "the script was interrupted, since the client is quitting");
  lua_concat(lua, 2);
  lua_error(lua);
}

void BreakScript() {
  lua_State* lua = interruptible;
  if (!lua) return;
  lua_sethook(lua, &Interrupt, LUA_MASKCALL | LUA_MASKRET | LUA_MASKCOUNT, 1);
  // Compiled code never looks at the hook, only at the profiler's flag, and leaves for the interpreter when it is up.
  std::raise(SIGPROF);
}

void IgnoreSample(void*, lua_State*, int, int) {}

/// Profiling by line puts a check of the profiler's flag into compiled code, even into an endless loop. Its timer is
/// too slow ever to fire, so only the breaker raises the flag.
void MakeInterruptible(lua_State* lua) {
  luaJIT_profile_start(lua, "li1000000000", &IgnoreSample, nullptr);
  interruptible = lua;
  SetStuckFrameBreaker(&BreakScript);
}

}  // namespace

LuaMgr::LuaMgr() = default;
LuaMgr::~LuaMgr() { Dispose(); }

void LuaMgr::Init() {
  _lua = std::make_unique<LuaState>(LuaState::Reader(this, &LuaMgr::LoadFile));
  _lua->OpenModule("pb", &OpenProtobufModule);
  _lua->OpenModule("sproto.core", &OpenSprotoModule);
  _lua->OpenCommonModules();
  LuaBinding::InstallAll();
  MakeInterruptible(_lua->lua());
}

void LuaMgr::Dispose() {
  if (!_lua) return;
  interruptible = nullptr;
  luaJIT_profile_stop(_lua->lua());
  _lua.reset();
}

void LuaMgr::DoFile(std::string_view fileName) {
  if (_lua) _lua->DoFile(fileName);
}

std::optional<std::string> LuaMgr::LoadFile(std::string_view fileName) const {
  if (fileName.ends_with(".lua")) return ResHelper::LoadTextBytesBySuffix(_rootPath, fileName, ".lua").GetBytes();
  return ResHelper::LoadTextBytes(_rootPath, fileName).GetBytes();
}

bool LuaMgr::_PushCallee(LuaCall& call, std::string_view name) {
  if (LuaFunction injected; LuaFuncInject::TryInjectFunc(name, injected)) return call.PushFunction(injected);
  if (call.PushGlobal(name) == LuaType::Function) return true;
  if (call.lua()) LogMissing("function", name);
  return false;
}

LuaFunction LuaMgr::GetFunction(std::string_view name) { return FindGlobal<LuaFunction>(luaState(), "function", name); }
LuaTable LuaMgr::GetTable(std::string_view name) { return FindGlobal<LuaTable>(luaState(), "table", name); }

void LuaMgr::CollectGarbage() {
  if (_lua) _lua->CollectGarbage();
}

std::string LuaMgr::stackString(lua_State* lua, int n) {
  std::string text;
  for (int index = 1; index <= n; ++index) text += (index > 1 ? "    " : "") + LuaValue(lua, index).ToString();
  if (printTrace) {
    luaL_traceback(lua, lua, nullptr, 1);
    text.append("\n").append(lua_tostring(lua, -1));
    lua_pop(lua, 1);
  }
  return text;
}

void LuaFuncInject::RegisterFunc(std::string_view name, LuaFunction func) {
  if (!func) throw LuaError("invalid arguments to method: LuaFuncInject.RegisterFunc");
  if (!Immortal<Overrides>().byName.emplace(name, std::move(func)).second) {
    Log::Err<LuaFuncInject>("lua function is inject repeat：{0}", name);
  }
}

void LuaFuncInject::RegisterFunc(std::string_view name) { Immortal<Overrides>().byName.erase(std::string(name)); }

bool LuaFuncInject::TryInjectFunc(std::string_view name, LuaFunction& func) {
  const auto& overrides = Immortal<Overrides>().byName;
  const auto found = overrides.find(name);
  if (found == overrides.end()) return false;
  func = found->second;
  return true;
}

}  // namespace vostrel
