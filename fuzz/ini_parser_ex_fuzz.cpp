/*
 * Feeds arbitrary bytes to the parser and aborts when a third field can be read for a key whose
 * value lookup falls back to its default.
 */
#include <cstdint>
#include <cstdlib>

#include "core/settings/ini_parser.h"
#include "engine/base/engine_log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vostrel;
  EngineLog::SetHandler([](LogKind, std::string_view) {});
  INIParserEx ini;
  ini.Parse({reinterpret_cast<const char*>(data), size});
  // A third field never stands without its key.
  if (!ini.GetStringEx("A", "x", "").empty() && ini.GetString("A", "x", "=") == "=") std::abort();
  return 0;
}
