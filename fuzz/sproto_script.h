#pragma once

#include <cstdint>

#include "engine/base/files.h"
#include "engine/base/format.h"
#include "engine/lua/lua_state.h"
#include "engine/wire/lua_modules.h"
#include "support/folders.h"

namespace vostrel {

/// A script that returns the function to call with each input. It has `core`, and the tests' schema as `compiled`.
/// Fuzz with -detect_leaks=0: the leak checker cannot see into Lua's heap, so it is right only at the exit.
class SprotoScript {
 public:
  explicit SprotoScript(std::string_view code) {
    _state.OpenModule("sproto.core", &OpenSprotoModule);
    _state.DoString(R"(
      core = require "sproto.core"
      compiled = dofile("sample/data/LuaScript/net/schema_compiler.lua")(dofile "tests/engine/wire/schema.lua")
      typeNames = {"Person", "Data", "Pair", "Maps"})");
    _function = _state.DoString(code).As<LuaFunction>();
  }

  void Run(const uint8_t* data, size_t size) const {
    _function.Call(std::string_view(reinterpret_cast<const char*>(data), size));
  }

 private:
  LuaState _state{[](std::string_view name) { return ReadFile(Format("{0}/{1}", SourceFolder(), name)); }};
  LuaFunction _function;
};

}  // namespace vostrel
