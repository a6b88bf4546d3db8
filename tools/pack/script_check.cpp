#include "pack/script_check.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <span>

#include <lua.hpp>

#include "core/env/env.h"
#include "engine/assets/asset_reference.h"
#include "engine/base/format.h"
#include "engine/base/json.h"
#include "pack/package.h"
#include "res/formats/update_list.h"

namespace vostrel {
namespace {

namespace fs = std::filesystem;

std::string Listed(std::span<const std::string_view> names) {
  std::string list;
  for (std::string_view name : names) list.append(list.empty() ? "" : ", ").append(name);
  return list;
}

/// A file that the client reads with `read`, whose members it knows as `members`.
template <class Read>
void CheckMembers(const TreeFile& file, std::span<const std::string_view> members, Read read, ContentReport& report) {
  const std::string text = file.Read();
  try {
    read(text);
    const JsonDocument document(text);
    for (const auto& [key, value] : document.root().Members()) {
      if (std::ranges::find(members, key) == members.end()) {
        report.errors.push_back(Format("{0}: \"{1}\" is not read by the client, which knows only {2}",
                                       file.path.string(), PrintableKey(key), Listed(members)));
      }
    }
  } catch (const DataError& error) {
    report.errors.push_back(Format("{0}: {1}", file.path.string(), error.what()));
  }
}

}  // namespace

void CheckScripts(const std::string& source, ContentReport& report) {
  const std::unique_ptr<lua_State, decltype(&lua_close)> lua(luaL_newstate(), &lua_close);
  if (!lua) throw std::bad_alloc();
  // As in the client's state. A 64-bit or complex constant makes the compiler load the FFI, and only package.loaded
  // keeps that alive: without it a collection frees tables that the FFI still uses, and closing the state crashes.
  luaL_openlibs(lua.get());
  for (const TreeFile& file : ListTree(fs::path(source) / "data")) {
    if (!file.relative.ends_with(".lua")) continue;
    const std::string code = file.Read();
    // "@" makes the message begin with the file's name, as the stand-alone compiler's do.
    if (luaL_loadbuffer(lua.get(), code.data(), code.size(), ("@" + file.path.string()).c_str()) != 0)
      report.errors.push_back(lua_tostring(lua.get(), -1));
    lua_settop(lua.get(), 0);
  }
}

void CheckSettings(const std::string& source, ContentReport& report) {
  const std::vector<std::string_view> version = ResVersionInfo::MemberNames();
  const std::vector<std::string_view> settings = Env::MemberNames();
  for (const TreeFile& file : ListTree(fs::path(source) / "builtin")) {
    if (file.key() == WithoutExtension(kVersionFileName)) CheckMembers(file, version, &ResVersionInfo::Parse, report);
    if (file.key() == Package::kSettingsPath) CheckMembers(file, settings, &Env::Parse, report);
  }
}

}  // namespace vostrel
