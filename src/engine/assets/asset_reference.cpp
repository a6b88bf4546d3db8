/*
 * Takes apart the strings by which assets refer to one another and the paths of their files, and
 * keeps no state. Collecting references checks only that a member "ref" is there; reading one also
 * fails when it names no asset.
 */
#include "engine/assets/asset_reference.h"

#include <algorithm>

namespace vostrel {
namespace {

void CollectReferences(const JsonView& json, std::vector<JsonView>& found) {
  if (json.IsArray()) {
    for (const JsonView& item : json.Items()) CollectReferences(item, found);
  } else if (json.IsObject() && json["ref"]) {
    found.push_back(json);
  } else if (json.IsObject()) {
    for (const auto& [key, member] : json.Members()) CollectReferences(member, found);
  }
}

}  // namespace

AssetReference AssetReference::Read(const JsonView& json) {
  std::string_view text = json["ref"].AsString();
  AssetReference reference;
  // The part is cut off first, so that a ":" within it does not end a bundle's name.
  // "units:atlas#gold" gives the bundle "units", the name "atlas" and the part "gold".
  if (const size_t hash = text.find('#'); hash != text.npos) {
    reference.part = text.substr(hash + 1);
    text = text.substr(0, hash);
  }
  if (text.starts_with('@')) {
    reference.builtin = true;
    text.remove_prefix(1);
  } else if (const size_t colon = text.find(':'); colon != text.npos) {
    reference.bundle = text.substr(0, colon);
    text.remove_prefix(colon + 1);
  }
  if (text.empty()) json.Fail("the reference names no asset");
  reference.name = text;
  return reference;
}

std::vector<JsonView> FindReferences(const JsonView& json) {
  std::vector<JsonView> found;
  CollectReferences(json, found);
  return found;
}

std::optional<std::string_view> AssetPathOf(std::string_view file, const std::vector<std::string>& sortedFiles) {
  const std::string_view extension = ExtensionOf(file);
  const std::string_view path = WithoutExtension(file);
  // "wall.png.json" leaves "wall.png" and counts as settings only if that file is listed too. The
  // binary search needs the list sorted.
  const bool isSettings = extension == ".json" && std::binary_search(sortedFiles.begin(), sortedFiles.end(), path);
  if (isSettings || extension == ".bin") return std::nullopt;
  return path;
}

std::string_view FileNameOf(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == path.npos ? path : path.substr(slash + 1);
}

std::string_view WithoutExtension(std::string_view path) {
  return path.substr(0, path.size() - ExtensionOf(path).size());
}

std::string_view ExtensionOf(std::string_view path) {
  // Only the file name is searched, so the dot of a folder, as in "v1.2/wall", starts no
  // extension.
  const std::string_view name = FileNameOf(path);
  const size_t dot = name.rfind('.');
  return dot == name.npos ? std::string_view() : name.substr(dot);
}

}  // namespace vostrel
