/*
 * Unpacks the bundles of a base package and packs them again together with those of a source tree.
 * TakeBundles learns the names from the manifest and removes each bundle's file from the package;
 * PackBundles lays the source bundles over them, derives the dependencies of the whole set, and
 * writes the bundles and a new manifest. Each asks the package for its seal when called, so old
 * bundles are opened with the seal of the base and written with the current one.
 */
#include "pack/bundles.h"

#include <nlohmann/json.hpp>

#include "core/text/file_utility.h"
#include "engine/assets/asset_reference.h"
#include "pack/atlas_packer.h"
#include "res/load/dep_manifest.h"

namespace vostrel {
namespace {

namespace fs = std::filesystem;

const std::string kManifest(DepManifest::kFileName);

/// Moves the files that lie under folders named "<name><suffix>" out of `files`, grouped by those folders' paths.
BundlesByName TakeFolders(BundleContent& files, std::string_view suffix) {
  const std::string ending = std::string(suffix) + "/";
  BundlesByName folders;
  for (auto next = files.begin(); next != files.end();) {
    // Steps on before the erase below, which invalidates only the iterator of the erased file.
    const auto file = next++;
    // The first match counts, so the outermost folder names the group: for ".bundle",
    // "ui/main.bundle/icons/a.png" goes to group "ui/main" as "icons/a.png".
    const size_t at = file->first.find(ending);
    if (at == std::string::npos) continue;
    folders[file->first.substr(0, at)][file->first.substr(at + ending.size())] = std::move(file->second);
    files.erase(file);
  }
  return folders;
}

void PackAtlases(const fs::path& folder, const std::string& bundle, BundleContent& files) {
  for (const auto& [path, pictures] : TakeFolders(files, ".atlas")) {
    try {
      BundleContent packed = PackAtlas(bundle, std::string(FileNameOf(path)), pictures);
      // merge leaves behind what it cannot place, so anything still in `packed` clashes with a
      // file of the bundle.
      files.merge(packed);
      if (!packed.empty()) throw DataError("needs the name " + packed.begin()->first + ", which is taken");
    } catch (const DataError& error) {
      throw PackError(folder / (bundle + ".bundle") / (path + ".atlas"), error.what());
    }
  }
}

BundlesByName ReadSources(const fs::path& folder) {
  BundleContent files;
  for (const TreeFile& file : ListTree(folder)) files[file.relative] = file.Read();
  BundlesByName bundles = TakeFolders(files, ".bundle");
  // TakeFolders has moved out all that lies in a bundle folder, so the files left are strays; the
  // first by name is reported.
  if (!files.empty()) throw PackError(folder / files.begin()->first, "lies in no \".bundle\" folder");
  for (auto& [name, content] : bundles) PackAtlases(folder, name, content);
  return bundles;
}

/// A bundle is stored as a file of its name, so that name cannot also be another file or a folder.
void CheckName(const std::string& name, const BundlesByName& bundles, const Package& package) {
  const auto isFolderIn = [folder = name + "/"](const auto& files) {
    // In a sorted map the first name not below "ui/" is a file under "ui", if there is one.
    const auto next = files.lower_bound(folder);
    return next != files.end() && next->first.starts_with(folder);
  };
  const fs::path source = "bundles/" + name + ".bundle";
  if (name.find_first_of(":#@\\") != name.npos) throw PackError(source, "a bundle's name cannot hold :, #, @ or \\");
  // The bundles themselves are searched too, because "ui" is checked before "ui/main" has been
  // written to the package.
  if (name == kManifest || name.starts_with(Package::kBuiltinFolder) || package.files.contains(name) ||
      isFolderIn(package.files) || isFolderIn(bundles))
    throw PackError(source, "the package needs this name for another file or a folder");
}

BundleContent BuiltinsOf(const Package& package) {
  BundleContent builtins;
  for (const auto& [name, bytes] : package.files)
    if (name.starts_with(Package::kBuiltinFolder)) builtins[name.substr(Package::kBuiltinFolder.size())] = bytes;
  return builtins;
}

}  // namespace

BundlesByName TakeBundles(Package& package) {
  auto manifest = package.files.extract(kManifest);
  if (!manifest) return {};
  FileUtility::DecodeBuffer(manifest.mapped());
  const BundleSeal seal = package.Seal();
  BundlesByName bundles;
  // Follows what is being read, so that an error names the manifest at first and later the bundle
  // at fault.
  std::string name = kManifest;
  try {
    // The manifest that this tool writes lists every bundle.
    const JsonDocument document(manifest.mapped());
    for (const auto& [bundle, dependencies] : document.root().Members()) {
      name = bundle;
      auto file = package.files.extract(name);
      if (!file) throw DataError("the base package lacks this bundle");
      const std::unique_ptr<FileSource> files = ReadBundleFile(std::move(file.mapped()), seal);
      for (const std::string& path : files->List()) bundles[name][path] = files->Read(path);
    }
  } catch (const DataError& error) {
    throw PackError(name, error.what());
  }
  return bundles;
}

void PackBundles(const fs::path& folder, BundlesByName bundles, Package& package) {
  // A source bundle replaces the base's bundle whole; their files are not mixed.
  for (auto& [name, files] : ReadSources(folder)) bundles[name] = std::move(files);
  // Covers the base's bundles as well, so one that refers to an asset which its replaced neighbour
  // no longer has stops the packing here, before a bundle is written.
  std::string manifest = nlohmann::json(DeriveDependencies(bundles, BuiltinsOf(package))).dump();

  const BundleSeal seal = package.Seal();
  for (const auto& [name, files] : bundles) {
    CheckName(name, bundles, package);
    try {
      package.files[name] = WriteBundleFile(files, seal);
    } catch (const DataError& error) {
      throw PackError(folder / (name + ".bundle"), error.what());
    }
  }
  FileUtility::EncodeBuffer(manifest);
  package.files[kManifest] = std::move(manifest);
}

}  // namespace vostrel
