// Any bytes are a schema or are refused, and the types of one that is accepted can be used.

#include "sproto_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const vostrel::SprotoScript script(R"(
    return function(bytes)
      local schema = core.newproto(bytes)
      if not schema then return end
      core.protocol(schema, 5)
      for _, name in ipairs(typeNames) do
        local type = core.querytype(schema, name)
        if type then
          pcall(core.encode, type, core.default(type))
          pcall(core.encode, type, {people = {a = {name = "a"}}, scores = {a = 1}})
          pcall(core.decode, type, bytes)
        end
      end
      core.deleteproto(schema)
    end)");
  script.Run(data, size);
  return 0;
}
