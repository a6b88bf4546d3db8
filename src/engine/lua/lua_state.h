#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/lua/lua_value.h"

namespace vostrel {

struct LuaRuntime;

/// The Lua state, with the standard libraries. One is open at a time. Every script that it loads, by `require`,
/// `dofile` or `loadfile` too, comes from its reader; `print` goes to the engine's log.
class LuaState {
 public:
  /// Gives a script's bytes, or nothing when there is no such script.
  using Reader = Delegate<std::optional<std::string>(std::string_view fileName)>;
  using OpenFunction = int (*)(lua_State*);

  explicit LuaState(Reader reader);
  ~LuaState();

  lua_State* lua() const;

  /// Opens a native module, which `require` then finds under `name`.
  void OpenModule(const char* name, OpenFunction open);
  /// LPeg, the bit operations, the socket core, "cjson" and "cjson.safe".
  void OpenCommonModules();

  /// These throw a LuaError when the script is missing, does not compile or fails. They give its first result.
  LuaValue DoFile(std::string_view fileName);
  LuaValue DoString(std::string_view code, std::string_view chunkName = "=code");

  /// The value at a path such as "UI.OpenUI" from the globals; nil when there is none.
  LuaValue Find(std::string_view dottedName);

  void CollectGarbage();
  /// The memory that the open state uses; 0 without one.
  static size_t heapBytes();

 private:
  std::unique_ptr<LuaRuntime> _runtime;
};

}  // namespace vostrel
