/*
 * Parses arbitrary bytes as settings, reads one key as a float, an integer and a string, and
 * aborts if the string holds an equals sign or a line feed.
 */
#include <cstdint>
#include <cstdlib>

#include "core/settings/ini_parser.h"
#include "engine/base/engine_log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vostrel;
  EngineLog::SetHandler([](LogKind, std::string_view) {});
  INIParser ini;
  ini.Parse("Fuzz", {reinterpret_cast<const char*>(data), size});
  ini.GetValue("A", "x", 0.0f);
  ini.GetValue("A", "x", 0);
  // Keys and values never hold their separator.
  if (ini.GetString("A", "x", "").find_first_of("=\n") != std::string::npos) std::abort();
  return 0;
}
