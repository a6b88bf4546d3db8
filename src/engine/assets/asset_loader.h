#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/delegate.h"
#include "engine/base/json.h"
#include "engine/base/names.h"
#include "engine/scene/asset.h"
#include "engine/scene/fields.h"

namespace vostrel {

class FileSource;

/// The file of an asset that is being loaded. It lasts until the asset is built.
class AssetFile {
 public:
  /// Reads the file. Throws when it is damaged or its JSON is malformed.
  AssetFile(const FileSource& source, std::string path, bool hasSettings);

  const std::string& path() const { return _path; }
  /// The content of a ".json" file. For any other, its settings ("wall.png.json"), or an empty object.
  JsonView json() const { return _json.root(); }
  /// A file of the same bundle, by its path from this file's folder. Throws when there is none.
  std::string ReadSibling(std::string_view relativePath) const;

  /// A loader may move these away.
  std::string bytes;

 private:
  const FileSource& _source;
  std::string _path;
  JsonDocument _json;
};

/// Follows the references of an asset that is being built. `Resolve` gives the asset that {"ref": ...} names: null for
/// a member that is absent or null and, after an error line, for an asset whose bundle is not open or whose own file
/// does not decode. It throws `DataError` when the asset is missing or otherwise malformed.
class AssetLinks : public AssetResolver {
 public:
  /// As `Resolve`; an asset that is no `T` is a `DataError` too.
  template <class T>
  std::shared_ptr<T> Get(const JsonView& reference) {
    const std::shared_ptr<Asset> asset = Resolve(reference);
    std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(asset);
    if (asset && !typed) reference.Fail("expected a reference to a " + std::string(TypeName<T>()));
    return typed;
  }

 protected:
  ~AssetLinks() = default;
};

/// Loading has two stages, and either reports a malformed file by throwing. The loader does the decoding, on any
/// thread, so it must leave scene objects and shared state alone. The builder that it returns runs once, on the main
/// thread.
using AssetBuilder = Delegate<std::shared_ptr<Asset>(AssetLinks&)>;
using AssetLoader = AssetBuilder (*)(AssetFile&);

/// Makes a kind of file loadable; define one beside the asset's type. `kind` is an extension with its dot, or the
/// "type" member of a ".json" file.
struct AssetLoaderRegistration {
  AssetLoaderRegistration(std::string_view kind, AssetLoader loader);
};

/// Makes an asset that only holds stored fields loadable from {"type": "<its class name>", ...}.
template <HasFields T>
struct StoredAssetRegistration : AssetLoaderRegistration {
  StoredAssetRegistration() : AssetLoaderRegistration(TypeName<T>(), Load) {}

  static AssetBuilder Load(AssetFile& file) {
    return [&file](AssetLinks& links) {
      auto asset = std::make_shared<T>();
      FieldsOf(*asset).Read(file.json(), {&links}, {"type"});
      return asset;
    };
  }
};

/// Hands the file to the loader of its kind. Throws `DataError` when there is none.
AssetBuilder DecodeAsset(AssetFile& file);

}  // namespace vostrel
