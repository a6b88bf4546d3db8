// Any bytes decode as each type or give a Lua error, and what decodes as a Person encodes again.

#include "sproto_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const vostrel::SprotoScript script(R"(
    local schema = core.newproto(compiled)
    return function(bytes)
      for _, name in ipairs(typeNames) do
        local type = core.querytype(schema, name)
        local ok, value, size = pcall(core.decode, type, bytes)
        assert(not ok or size <= #bytes)
        if ok and name == "Person" then core.encode(type, value) end
      end
    end)");
  script.Run(data, size);
  return 0;
}
