/*
 * Turns a map of files into bundles inside a test package, by way of a temporary source tree that
 * goes when the call returns.
 */
#include "support/test_bundles.h"

#include "engine/base/files.h"
#include "pack/bundles.h"
#include "res/load/dep_manifest.h"
#include "res/load/res_mgr.h"

namespace vostrel {

void InstallBundles(const TestPackage& package, const std::map<std::string, std::string>& files) {
  const TempFolder source;
  for (const auto& [path, bytes] : files) source.Write(path, bytes);

  Package packed;
  const std::string builtinFolder(Package::kBuiltinFolder);
  // Built-in files the package already holds join the same `Package` before the bundles are packed
  // into it.
  for (const TreeFile& file : ListTree(package.packageFolder() + "/" + builtinFolder))
    packed.files[builtinFolder + file.relative] = file.Read();
  PackBundles(source.path(), {}, packed);
  for (const auto& [name, bytes] : packed.files) WriteFile(package.packageFolder() + "/" + name, bytes);

  ResMgr::SetAssetBundleDecryptKey();
  // Comes after the writes, so that the manifest loaded is the new one.
  DepManifest::Load();
}

}  // namespace vostrel
