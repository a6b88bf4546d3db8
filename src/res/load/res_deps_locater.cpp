/*
 * Decides once per relative path which copy of a file is used, and remembers the answer in a
 * process-wide map. `Choose` tests the path and looks in the cache folder; both public queries
 * read the same remembered entry, so path and origin agree.
 */
#include "res/load/res_deps_locater.h"

#include <map>

#include "core/env/env.h"
#include "core/text/string_utility.h"
#include "engine/base/files.h"
#include "engine/base/immortal.h"

namespace vostrel {
namespace {

struct Location {
  std::string fullPath;
  bool isDynamic = false;
};

Location Choose(std::string_view relativePath) {
  if (!StaysInsideFolder(relativePath)) return {};
  std::string cached = CombinePath(Env::Path::dataPath(), relativePath);
  // Only a plain file: a link in the cache leads to what no update wrote.
  if (KindAt(cached) == PathKind::File) return {std::move(cached), true};
  return {CombinePath(Env::Path::streamPath(), relativePath), false};
}

const Location& Locate(std::string_view relativePath) {
  // Entries are never erased and a `std::map` does not move them, so the references handed out
  // stay valid as it grows.
  auto& locations = Immortal<std::map<std::string, Location, std::less<>>>();
  auto found = locations.find(relativePath);
  if (found == locations.end()) found = locations.emplace(relativePath, Choose(relativePath)).first;
  return found->second;
}

}  // namespace

std::string CombinePath(std::string_view folder, std::string_view path) {
  if (folder.empty() || path.starts_with('/')) return std::string(path);
  // "a" and "a/" joined with "b" both give "a/b".
  return std::string(folder).append(folder.ends_with('/') ? "" : "/").append(path);
}

bool StaysInsideFolder(std::string_view path) {
  // The system would cut the path short at a NUL, turning "..\0x" into "..".
  if (path.starts_with('/') || path.find('\0') != std::string_view::npos) return false;
  int depth = 0;
  for (std::string_view name : StringUtility::Split(path, "/")) {
    if (name.empty() || name == ".") continue;
    depth += name == ".." ? -1 : 1;
    // Tested at every step, because a total would miss a detour: "../a" ends at 0 but passes
    // through -1. "a/../b" runs 1, 0, 1 and is accepted.
    if (depth < 0) return false;
  }
  return true;
}

const std::string& ResDepsLocater::GetAssetPath(std::string_view relativePath) { return Locate(relativePath).fullPath; }

bool ResDepsLocater::IsDynamicAsset(std::string_view relativePath) { return Locate(relativePath).isDynamic; }

}  // namespace vostrel
