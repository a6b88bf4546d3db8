#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/json.h"

namespace vostrel {

/// What {"ref": "..."} points at: "name" beside the asset that holds the reference, "bundle:name" in another bundle or
/// "@path" among the built-in resources, each with an optional "#part".
struct AssetReference {
  bool builtin = false;
  std::string bundle;
  std::string name;
  std::string part;

  /// Throws `DataError` when `json` is no reference.
  static AssetReference Read(const JsonView& json);
};

/// Every object with a member "ref" at or under `json`.
std::vector<JsonView> FindReferences(const JsonView& json);

/// The name of the asset in a file, its folders kept: the path without the extension. Nothing for a file that only
/// serves another, which is its settings ("wall.png.json") or a model's buffer ("hero.bin").
std::optional<std::string_view> AssetPathOf(std::string_view file, const std::vector<std::string>& sortedFiles);

/// What follows the last "/".
std::string_view FileNameOf(std::string_view path);
/// With its dot; empty when there is none.
std::string_view ExtensionOf(std::string_view path);
std::string_view WithoutExtension(std::string_view path);

}  // namespace vostrel
