#include "engine/lua/lua_state.h"

#include "engine/base/engine_log.h"
#include "engine/lua/lua_runtime.h"

extern "C" {
int luaopen_cjson(lua_State* lua);
int luaopen_cjson_safe(lua_State* lua);
int luaopen_lpeg(lua_State* lua);
int luaopen_socket_core(lua_State* lua);
}

namespace vostrel {
namespace {

/// Installs the loaders, `print` and `newproxy`, and returns the helpers that the C interface lacks. They hold on to
/// the library functions that they use, so a script that replaces those breaks nothing.
constexpr std::string_view kPrelude = R"lua(
local read, log, logError = ...
local ffi = require "ffi"
local concat, error, istype, loadstring, select = table.concat, error, ffi.istype, loadstring, select
local tostring, traceback, type = tostring, debug.traceback, type
local int64, uint64 = ffi.typeof("int64_t"), ffi.typeof("uint64_t")
local missing = "load lua file failed："

local function compiled(chunk, message)
  return chunk or error(message, 0)
end

local function load(name)
  return loadstring(read(name) or error(missing .. tostring(name), 0), name)
end

local function search(module)
  local name = module:gsub("%.", "/")
  local code = read(name)
  return code and compiled(loadstring(code, "@" .. name)) or missing .. name
end

package.loaders = {package.loaders[1], search}
loadfile = load
function dofile(name) return compiled(load(name))() end

function print(...)
  local texts = {...}
  for i = 1, select("#", ...) do texts[i] = tostring(texts[i]) end
  log(concat(texts, "\t"))
end

-- A finalizer runs at any allocation, also at those of native code outside any call, where an error would end the
-- process. So a script gets at a proxy's metatable only through a front, which guards the finalizer.
local getmetatable, makeProxy, setmetatable, xpcall = getmetatable, newproxy, setmetatable, xpcall

local function describe(message) return traceback(tostring(message), 2) end

local function guard(finalizer)
  return function(proxy)
    local succeeded, message = xpcall(finalizer, describe, proxy)
    if not succeeded then logError(message) end
  end
end

function newproxy(model)
  local proxy = makeProxy(model)
  if model ~= true then return proxy end
  local meta = getmetatable(proxy)
  local function set(_, key, value) meta[key] = key == "__gc" and value and guard(value) or value end
  meta.__metatable = setmetatable({}, {__index = meta, __newindex = set})
  return proxy
end

return {
  messageHandler = describe,
  newInteger = function(signed) return signed and int64() or uint64() end,
  integerKind = function(value) return istype(int64, value) and 1 or istype(uint64, value) and 2 or 0 end,
  getField = function(owner, name)
    if type(owner) == "table" or type(owner) == "userdata" then return owner[name] end
  end,
  toString = tostring,
}
)lua";

int Read(lua_State* lua) {
  PushLua(lua, LuaRuntime::current->reader(LuaConvert<std::string_view>::Read(lua, 1)));
  return 1;
}

template <void (*kWrite)(std::string_view)>
int Print(lua_State* lua) {
  kWrite(LuaConvert<std::string_view>::Read(lua, 1));
  return 0;
}

void PushChunk(lua_State* lua, std::string_view code, std::string_view chunkName) {
  if (luaL_loadbuffer(lua, code.data(), code.size(), std::string(chunkName).c_str()) != 0) {
    throw LuaError(lua_tostring(lua, -1));
  }
}

void RunPrelude(LuaRuntime& runtime) {
  lua_State* lua = runtime.main;
  PushChunk(lua, kPrelude, "=host");
  lua_pushcfunction(lua, Catching<Read>);
  lua_pushcfunction(lua, Catching<Print<EngineLog::Info>>);
  lua_pushcfunction(lua, Catching<Print<EngineLog::Error>>);
  lua_call(lua, 3, 1);
  const auto take = [lua](const char* name) {
    lua_getfield(lua, -1, name);
    return PopReference(lua);
  };
  runtime.messageHandler = take("messageHandler");
  runtime.newInteger = take("newInteger");
  runtime.integerKind = take("integerKind");
  runtime.getField = take("getField");
  runtime.toString = take("toString");
  lua_pop(lua, 1);
}

}  // namespace

LuaState::LuaState(Reader reader) : _runtime(std::make_unique<LuaRuntime>()) {
  if (LuaRuntime::current) throw std::logic_error("A Lua state is already open.");
  _runtime->reader = std::move(reader);
  _runtime->main = luaL_newstate();
  if (!_runtime->main) throw std::bad_alloc();

  static unsigned lastSerial = 0;
  LuaRuntime::serial = ++lastSerial;
  LuaRuntime::current = _runtime.get();
  luaL_openlibs(lua());
  RunPrelude(*_runtime);
  OpenObjectSupport(*_runtime);
}

LuaState::~LuaState() {
  // References go inert first: closing runs finalizers, which may still call bound functions.
  LuaRuntime::serial = 0;
  lua_close(lua());
  LuaRuntime::current = nullptr;
}

lua_State* LuaState::lua() const { return _runtime->main; }

void LuaState::OpenModule(const char* name, OpenFunction open) {
  LuaCall call;
  lua_pushcfunction(lua(), open);
  call.Finish<void>(name);
  lua_getfield(lua(), LUA_REGISTRYINDEX, "_LOADED");
  lua_pushvalue(lua(), call.slot());
  lua_setfield(lua(), -2, name);
}

void LuaState::OpenCommonModules() {
  OpenModule("lpeg", luaopen_lpeg);
  OpenModule("bit", luaopen_bit);
  OpenModule("socket.core", luaopen_socket_core);
  OpenModule("cjson", luaopen_cjson);
  OpenModule("cjson.safe", luaopen_cjson_safe);
}

LuaValue LuaState::DoFile(std::string_view fileName) {
  const std::optional<std::string> code = _runtime->reader(fileName);
  if (!code) throw LuaError("load lua file failed：" + std::string(fileName));
  return DoString(*code, "@" + std::string(fileName));
}

LuaValue LuaState::DoString(std::string_view code, std::string_view chunkName) {
  LuaCall call;
  PushChunk(lua(), code, chunkName);
  return call.Finish<LuaValue>();
}

LuaValue LuaState::Find(std::string_view dottedName) {
  LuaCall scope;
  scope.PushGlobal(dottedName);
  return {lua(), scope.slot()};
}

size_t LuaState::heapBytes() {
  return LuaRuntime::serial ? static_cast<size_t>(lua_gc(LuaRuntime::current->main, LUA_GCCOUNT, 0)) * 1024 : 0;
}

void LuaState::CollectGarbage() {
  // Protected, because a script's finalizer may fail.
  LuaCall call;
  lua_pushcfunction(lua(), [](lua_State* lua) { return lua_gc(lua, LUA_GCCOLLECT, 0); });
  call.Run();
}

}  // namespace vostrel
