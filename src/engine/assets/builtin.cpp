/*
 * Serves the program's own resources, from a folder and from embedded bytes, through an ordinary
 * AssetLibrary. One shared state holds the sources and the library, which is made when first asked
 * for and dropped when a source changes. A reference from `Builtins` must therefore not be kept
 * across `SetFolder` or `Embed`.
 */
#include "engine/assets/builtin.h"

#include <algorithm>
#include <filesystem>

#include "engine/assets/asset_library.h"
#include "engine/assets/asset_reference.h"
#include "engine/base/engine_log.h"
#include "engine/base/files.h"
#include "engine/base/immortal.h"

namespace vostrel {
namespace {

class BuiltinFiles final : public FileSource {
 public:
  /// The folder's files come last, so that they hide embedded ones of the same name.
  std::vector<std::string> List() const override {
    std::vector<std::string> paths;
    for (const auto& [path, bytes] : embedded) paths.push_back(path);
    // With an error code, a folder that is missing or not set ends the loop at once instead of
    // throwing.
    std::error_code noFolder;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, noFolder))
      if (entry.is_regular_file()) paths.push_back(entry.path().lexically_relative(folder));
    // A directory is listed in no fixed order. The sort starts behind the embedded names, which
    // stay in front.
    std::sort(paths.begin() + std::ssize(embedded), paths.end());
    return paths;
  }

  std::string Read(const std::string& path) const override {
    // A normalized path begins with "../" only when it leaves the folder. With no folder set, the
    // joined path would start at the root of the file system.
    const bool isInside = !folder.empty() && !path.starts_with("../");
    if (auto bytes = isInside ? ReadFile(folder + "/" + path) : std::nullopt) return std::move(*bytes);
    if (const auto* bytes = FindOrNull(embedded, path)) return std::string(*bytes);
    throw DataError(path + " cannot be read");
  }

  std::string folder;
  StringMap<std::string_view> embedded;
};

struct State {
  BuiltinFiles files;
  std::optional<AssetLibrary> library;
};

}  // namespace

AssetLibrary& AssetLibrary::Builtins() {
  State& state = Immortal<State>();
  if (!state.library) {
    // The catalogue gets a copy, so a background decode that still uses it does not see later
    // changes to the sources.
    auto files = std::make_unique<BuiltinFiles>(state.files);
    state.library.emplace(std::string(kBuiltin),
                          std::make_shared<AssetCatalog>(std::move(files), AssetCatalog::Naming::Path));
  }
  return *state.library;
}

void Builtin::SetFolder(std::string folder) {
  Immortal<State>().files.folder = std::move(folder);
  Immortal<State>().library.reset();
}

void Builtin::Embed(std::string_view file, std::string_view bytes) {
  FindOrAdd(Immortal<State>().files.embedded, file) = bytes;
  Immortal<State>().library.reset();
}

bool Builtin::IsEmbedded(std::string_view path) {
  const auto& embedded = Immortal<State>().files.embedded;
  // With no list of files given, none counts as settings: "wall.png.json" goes by "wall.png" here.
  return std::any_of(embedded.begin(), embedded.end(),
                     [&](const auto& file) { return AssetPathOf(file.first, {}) == path; });
}

std::optional<std::string> Builtin::ReadBytes(std::string_view path) {
  const AssetCatalog& catalog = AssetLibrary::Builtins().catalog();
  std::optional<std::string> bytes;
  if (const AssetCatalog::Entry* entry = catalog.Find(path)) Guarded([&] { bytes = catalog.ReadBytes(*entry); });
  return bytes;
}

std::shared_ptr<Asset> Builtin::LoadAsset(std::string_view path) { return AssetLibrary::Builtins().Load(path); }

}  // namespace vostrel
