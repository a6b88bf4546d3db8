/*
 * Picks the loader for a file by its kind and gives loaders access to the file and its neighbours.
 * Registrations fill one shared map without a lock, so they must be over before a background
 * thread decodes.
 */
#include "engine/assets/asset_loader.h"

#include <filesystem>

#include "engine/assets/asset_reference.h"
#include "engine/assets/file_source.h"
#include "engine/assets/text_asset.h"
#include "engine/base/format.h"
#include "engine/base/immortal.h"
#include "engine/base/string_map.h"

namespace vostrel {
namespace {

StringMap<AssetLoader>& Loaders() { return Immortal<StringMap<AssetLoader>>(); }

AssetBuilder LoadText(AssetFile& file) {
  // The bytes can be moved out because a builder runs once. It holds the file by reference, so the
  // file must outlive it.
  return [&file](AssetLinks&) { return std::make_shared<TextAsset>(std::move(file.bytes)); };
}

const AssetLoaderRegistration kTexts[] = {{".txt", LoadText}, {".ini", LoadText}, {".xml", LoadText}};

}  // namespace

// Members are set in the order of their declaration: `bytes` uses `path` before that is moved into
// `_path`, and `_json` needs both members.
AssetFile::AssetFile(const FileSource& source, std::string path, bool hasSettings)
    : bytes(source.Read(path)),
      _source(source),
      _path(std::move(path)),
      _json(_path.ends_with(".json") ? bytes
            : hasSettings            ? source.Read(_path + ".json")
                                     : "{}") {}

std::string AssetFile::ReadSibling(std::string_view relativePath) const {
  // From "units/hero.json", "../shared/skin.bin" becomes "shared/skin.bin".
  return _source.Read((std::filesystem::path(_path).parent_path() / relativePath).lexically_normal());
}

AssetLoaderRegistration::AssetLoaderRegistration(std::string_view kind, AssetLoader loader) {
  FindOrAdd(Loaders(), kind) = loader;
}

AssetBuilder DecodeAsset(AssetFile& file) {
  std::string_view kind = ExtensionOf(file.path());
  if (kind == ".json") {
    const JsonView type = file.json()["type"];
    kind = type ? std::string_view(type.AsString()) : "Template";
  }
  const AssetLoader* loader = FindOrNull(Loaders(), kind);
  if (!loader) throw DataError(Format("unknown kind of asset \"{0}\"", kind));
  return (*loader)(file);
}

}  // namespace vostrel
