#include <cstdint>
#include <cstdlib>

#include "engine/assets/asset_library.h"
#include "engine/assets/bundle_file.h"
#include "engine/base/engine_log.h"
#include "engine/scene/component_schedule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vostrel;
  EngineLog::SetHandler([](LogKind, std::string_view) {});
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // No made-up input gets past the cipher's tag, so the archive is reached through the unencrypted form.
  for (const BundleSeal& seal : {BundleSeal{4, "key"}, BundleSeal{}}) {
    try {
      AssetLibrary library("Fuzz",
                           std::make_shared<AssetCatalog>(ReadBundleFile(bytes, seal), AssetCatalog::Naming::FileName));
      if (!seal.key.empty()) std::abort();
      for (const std::string& name : library.catalog().names())
        if (library.Load(name) != library.Load(name)) std::abort();
    } catch (const DataError&) {
      // A refusal is the right answer to most inputs.
    }
  }
  ComponentSchedule::RunDestruction();
  return 0;
}
