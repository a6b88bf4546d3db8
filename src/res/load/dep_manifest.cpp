/*
 * Parses the dependency file into one process-wide map, which `ResMgr` consults when it opens or
 * closes a bundle.
 */
#include "res/load/dep_manifest.h"

#include "core/log/log.h"
#include "engine/base/immortal.h"
#include "engine/base/json.h"
#include "engine/base/string_map.h"
#include "res/load/res_mgr.h"

namespace vostrel {
namespace {

struct Manifest {
  StringMap<std::vector<std::string>> lists;
};

Manifest ReadManifest() {
  const std::optional<std::string> text = ResMgr::LoadTextBytes("", DepManifest::kFileName, true).GetText();
  // Thrown as a `DataError` so that `Load` handles an absent file in the same catch as a malformed
  // one.
  if (!text) throw DataError("the file is missing");
  const JsonDocument document(*text);
  Manifest manifest;
  for (const auto& [bundle, dependencies] : document.root().Members()) {
    std::vector<std::string>& list = FindOrAdd(manifest.lists, bundle);
    for (const JsonView& dependency : dependencies.Items()) list.push_back(dependency.AsString());
  }
  return manifest;
}

}  // namespace

void DepManifest::Load() {
  try {
    // Replaces the whole map, so a pointer that `GetDepBundles` gave out earlier must not be used
    // after another `Load`.
    Immortal<Manifest>() = ReadManifest();
  } catch (const DataError& error) {
    Log::Err<DepManifest>("{0}: {1}", kFileName, error.what());
    Immortal<Manifest>() = {};
  }
}

const std::vector<std::string>* DepManifest::GetDepBundles(std::string_view bundleName) {
  return FindOrNull(Immortal<Manifest>().lists, bundleName);
}

}  // namespace vostrel
