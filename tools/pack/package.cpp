/*
 * Reads a package folder into a map from relative path to bytes, answers questions about it from
 * its own settings, and writes it back as a whole. ListTree supplies the files for loading and
 * skips hidden names, so the marker file never enters the map: Load demands it on disk and Save
 * writes it anew. DataFolder and Seal parse the settings at each call, so they follow the current
 * contents of `files`.
 */
#include "pack/package.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "core/env/env.h"
#include "engine/base/files.h"
#include "engine/base/json.h"
#include "engine/base/scope_exit.h"
#include "res/load/res_deps_locater.h"

namespace vostrel {
namespace {

namespace fs = std::filesystem;

/// Tells a package from a folder that someone named by mistake.
constexpr std::string_view kMarker = ".vostrel-package";

// `prefix` is the path from the top folder, empty or ending in a slash: the file b.txt in folder a
// is entered as "a/b.txt". A hidden folder is skipped with all that it holds. Links are followed,
// so one whose target is missing is neither kind and throws.
void Collect(const fs::path& folder, const std::string& prefix, std::vector<TreeFile>& files) {
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename();
    if (name.starts_with('.')) continue;
    if (entry.is_directory()) {
      Collect(entry.path(), prefix + name + "/", files);
    } else if (entry.is_regular_file()) {
      files.push_back({entry.path(), prefix + name});
    } else {
      throw PackError(entry.path(), "neither a file nor a folder");
    }
  }
}

// True for a path where nothing exists, for an empty folder and for a folder with the marker. A
// regular file, or a filled folder without the marker, must not be replaced.
bool MayReplace(const fs::path& folder) {
  return !fs::exists(folder) || (fs::is_directory(folder) && (fs::is_empty(folder) || fs::exists(folder / kMarker)));
}

/// Moves `fresh` to `target`, and what was there to `aside`; puts that back when the move fails.
void Swap(const fs::path& fresh, const fs::path& target, const fs::path& aside) {
  const bool replaces = fs::exists(target);
  if (replaces) fs::rename(target, aside);
  std::error_code error;
  // The overload with an error code is used so that a failure comes back here and the earlier
  // package can be put back before the throw.
  fs::rename(fresh, target, error);
  if (!error) return;
  if (replaces) fs::rename(aside, target);
  throw PackError(target, error.message());
}

std::unique_ptr<Env> SettingsOf(const Package& package) {
  const std::string file = package.FindBuiltin(Package::kSettingsPath);
  try {
    // A package without a settings file is parsed as an empty object, so it takes whatever values
    // Env gives to absent members.
    return Env::Parse(file.empty() ? "{}" : package.files.at(file));
  } catch (const DataError& error) {
    throw PackError(file, error.what());
  }
}

}  // namespace

PackError::PackError(const fs::path& file, std::string_view fault)
    : std::runtime_error(file.string().append(": ").append(fault)) {}

// Only the last extension goes: "Cfg/a.b.txt" gives "Cfg/a.b".
std::string TreeFile::key() const { return fs::path(relative).replace_extension(); }

std::string TreeFile::Read() const {
  std::optional<std::string> bytes = ReadFile(path);
  if (!bytes) throw PackError(path, "cannot be read");
  return std::move(*bytes);
}

std::vector<TreeFile> ListTree(const fs::path& folder) {
  std::vector<TreeFile> files;
  // The link itself is examined, not its target, so a dangling link is reported as "not a folder"
  // instead of passing for an absent, empty tree.
  if (!fs::exists(fs::symlink_status(folder))) return files;
  if (!fs::is_directory(folder)) throw PackError(folder, "not a folder");
  Collect(folder, "", files);
  std::sort(files.begin(), files.end(), [](const TreeFile& a, const TreeFile& b) { return a.relative < b.relative; });
  return files;
}

Package Package::Load(const fs::path& folder) {
  if (!fs::exists(folder / kMarker)) throw PackError(folder, "not a package");
  Package package;
  for (const TreeFile& file : ListTree(folder)) package.files[file.relative] = file.Read();
  return package;
}

void Package::Save(const fs::path& folder) const {
  // Links are resolved first, so the renames act on the real folder and leave a link to it in
  // place. A path such as "out/" has no file name; dropping the slash makes the work folder
  // "out.XXXXXX", beside the target and not inside it.
  fs::path target = fs::weakly_canonical(fs::absolute(folder));
  if (!target.has_filename()) target = target.parent_path();
  if (!MayReplace(target)) throw PackError(folder, "exists and is not a package, so it is left alone");

  fs::create_directories(target.parent_path());
  // Beside the target, because a rename cannot cross file systems.
  std::string work = target.string() + ".XXXXXX";
  if (!mkdtemp(work.data())) throw PackError(folder, std::strerror(errno));
  // On success this removes the replaced package, which Swap has moved into the work folder; on
  // failure it removes the unfinished new one. The error code keeps the removal from throwing
  // during unwinding.
  const ScopeExit cleanUp([&] {
    std::error_code ignored;
    fs::remove_all(work, ignored);
  });

  const fs::path fresh = fs::path(work) / "new";
  WriteFile(fresh / kMarker, "");
  for (const auto& [name, bytes] : files) WriteFile(fresh / name, bytes);
  Swap(fresh, target, fs::path(work) / "old");
}

std::string Package::FindBuiltin(std::string_view path) const {
  const std::string stem = std::string(kBuiltinFolder).append(path);
  // Names that begin with the stem stand together in the sorted map, but the wanted one need not
  // be first: for "env", "env-x.json" sorts before "env.json". Hence the loop compares each name
  // without its extension.
  for (auto file = files.lower_bound(stem); file != files.end() && file->first.starts_with(stem); ++file) {
    if (fs::path(file->first).replace_extension() == stem) return file->first;
  }
  return {};
}

std::string Package::DataFolder() const {
  std::string folder = SettingsOf(*this)->TextFileRTRD;
  if (folder.empty() || !StaysInsideFolder(folder))
    throw PackError(FindBuiltin(Package::kSettingsPath), "TextFileRTRD is outside the package");
  return folder;
}

BundleSeal Package::Seal() const {
  const std::unique_ptr<Env> settings = SettingsOf(*this);
  return {settings->ABFileOffset, settings->ABEncryptKey};
}

}  // namespace vostrel
