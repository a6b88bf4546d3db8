#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/scene/singleton_behaviour.h"
#include "engine/lua/lua_value.h"

namespace vostrel {

class LuaState;

/// Owns the process's Lua state, and calls the scripts' global functions by name. Main thread only.
/// Before `Init` and after `Dispose` a call does nothing.
class LuaMgr final : public SingletonBehaviour<LuaMgr> {
 public:
  LuaMgr();
  ~LuaMgr() override;

  /// The folder of the scripts among the data files.
  const std::string& rootPath() const { return _rootPath; }
  void SetRootPath(std::string path) { _rootPath = std::move(path); }
  const std::string& bindingScriptPath() const { return _bindingScriptPath; }
  void SetBindingScriptPath(std::string path) { _bindingScriptPath = std::move(path); }
  /// Null before `Init` and after `Dispose`.
  LuaState* luaState() const { return _lua.get(); }

  /// Creates the state, with its modules and the scripting API.
  void Init();
  void Dispose();

  /// Runs a script, named with or without ".lua". Throws `LuaError`.
  void DoFile(std::string_view fileName);
  std::optional<std::string> LoadFile(std::string_view fileName) const;

  /// Calls the function with this dotted name, or the override that the scripts have registered for it. A missing one
  /// is logged; a Lua error is thrown as a `LuaError`.
  template <class... Args>
  void Call(std::string_view name, Args&&... args) {
    Invoke<void>(name, args...);
  }

  /// The same, giving the first result: R() when that is not an R.
  template <class R, class... Args>
  R Invoke(std::string_view name, Args&&... args) {
    LuaCall call;
    return _PushCallee(call, name) ? call.Finish<R>(args...) : R();
  }

  /// Nil, after a log line, when there is none.
  LuaFunction GetFunction(std::string_view name);
  LuaTable GetTable(std::string_view name);

  void CollectGarbage();

  /// The values at stack positions 1 to `n` as text, then a traceback if `printTrace` is set.
  static std::string stackString(lua_State* lua, int n);
  static inline bool printTrace = true;

 private:
  static bool _PushCallee(LuaCall& call, std::string_view name);

  std::string _rootPath;
  std::string _bindingScriptPath;
  std::unique_ptr<LuaState> _lua;
};

/// Functions that the scripts put in the place of globals, for native calls by name.
class LuaFuncInject {
 public:
  /// A name that has an override keeps it, and an error is logged.
  static void RegisterFunc(std::string_view name, LuaFunction func);
  /// Removes the name's override.
  static void RegisterFunc(std::string_view name);
  static bool TryInjectFunc(std::string_view name, LuaFunction& func);
};

}  // namespace vostrel
