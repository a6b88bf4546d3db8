/*
 * Turns a source tree into a package held in memory and, for BuildPackage, saves it. PackTree
 * starts from an empty package or a loaded base, takes the bundles out, lays the built-in
 * resources and then the data files over the rest, and packs the bundles last. That order counts:
 * the data folder is asked for before and after the built-in step, because the settings may change
 * there.
 */
#include "pack/build.h"

#include <algorithm>

#include "core/text/file_utility.h"
#include "pack/bundles.h"
#include "pack/package.h"
#include "res/formats/data_file_name.h"

namespace vostrel {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSourceFolders[] = {"builtin", "data", "bundles"};

// True also when both are the same folder. The added slash makes a bare ".." count as outside,
// while a child named "..x" still counts as inside.
bool Holds(const fs::path& folder, const fs::path& path) {
  return !fs::relative(path, folder).lexically_normal().string().append("/").starts_with("../");
}

void CheckFolders(const fs::path& source, const fs::path& out) {
  if (std::ranges::none_of(kSourceFolders, [&](std::string_view name) { return fs::exists(source / name); })) {
    throw PackError(source, "not a source tree: it has no builtin/, data/ or bundles/");
  }
  if (Holds(out, source)) throw PackError(out, "holds the source tree");
  for (std::string_view name : kSourceFolders) {
    // An output folder elsewhere in the tree passes: "tree/out" does, "tree/data/out" does not, as
    // its files would be listed as sources.
    if (Holds(source / name, out)) throw PackError(out, "lies among the files to pack");
  }
}

/// The files of a folder in which each is found by its path without the extension.
std::map<std::string, TreeFile> ListByKey(const fs::path& folder) {
  std::map<std::string, TreeFile> files;
  for (const TreeFile& file : ListTree(folder)) {
    const auto [earlier, isNew] = files.emplace(file.key(), file);
    if (!isNew) throw PackError(file.path, "differs from " + earlier->second.relative + " only in its extension");
  }
  return files;
}

std::string Scrambled(std::string bytes) {
  FileUtility::EncodeBuffer(bytes);
  return bytes;
}

void PackBuiltin(const fs::path& folder, Package& package) {
  for (const auto& [key, file] : ListByKey(folder)) {
    // The base may hold the same resource under another extension.
    package.files.erase(package.FindBuiltin(key));
    package.files[std::string(Package::kBuiltinFolder) + file.relative] =
        key == "VersionTag" ? Scrambled(file.Read()) : file.Read();
  }
}

/// Keeps the base's data files within reach when the source's settings name another folder for them.
void MoveDataFiles(const std::string& from, const std::string& to, Package& package) {
  std::map<std::string, std::string> files;
  for (auto& [name, bytes] : package.files) {
    const bool isData = name.starts_with(from + "/") && name.ends_with(".bytes");
    // Cutting only `from` keeps the slash: with "a" and "b", "a/x.bytes" becomes "b/x.bytes".
    files[isData ? to + name.substr(from.size()) : name] = std::move(bytes);
  }
  package.files = std::move(files);
}

// Runs after MoveDataFiles, so that a source file replaces the base's file of the same name.
void PackData(const fs::path& folder, Package& package) {
  const std::string dataFolder = package.DataFolder();
  for (const auto& [key, file] : ListByKey(folder))
    package.files[DataFileName(dataFolder, key)] = Scrambled(file.Read());
}

}  // namespace

Package PackTree(const std::string& source, const std::string& out, const std::string& base) {
  const fs::path tree = source;
  CheckFolders(fs::absolute(tree), fs::absolute(out));
  Package package = base.empty() ? Package() : Package::Load(base);
  BundlesByName baseBundles = TakeBundles(package);
  const std::string baseDataFolder = package.DataFolder();
  PackBuiltin(tree / "builtin", package);
  MoveDataFiles(baseDataFolder, package.DataFolder(), package);
  PackData(tree / "data", package);
  PackBundles(tree / "bundles", std::move(baseBundles), package);
  return package;
}

void BuildPackage(const std::string& source, const std::string& out, const std::string& base) {
  // Save is reached only once the whole package is made, so a source that fails to pack throws
  // before anything is written.
  PackTree(source, out, base).Save(out);
}

}  // namespace vostrel
