#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/asset_catalog.h"

namespace vostrel {

/// The assets of one bundle, or the built-in ones, each loaded once. While it exists, references find it by its name.
class AssetLibrary {
 public:
  /// The built-in resources go by this name.
  static constexpr std::string_view kBuiltin = "@";

  /// Decodes an asset and all that it refers to ahead of their building, and holds them for it. Made on the main
  /// thread.
  class Prefetch {
   public:
    Prefetch(const AssetLibrary& library, std::string_view name);

    const std::string& assetName() const { return _name; }

    /// Any one thread may call it, also after the libraries have gone.
    void Run();

   private:
    std::string _library;
    std::string _name;
    StringMap<std::shared_ptr<const AssetCatalog>> _catalogs;
    std::map<const AssetCatalog::Entry*, std::shared_ptr<const DecodedAsset>> _decoded;
  };

  AssetLibrary(std::string name, std::shared_ptr<const AssetCatalog> catalog);
  ~AssetLibrary();
  AssetLibrary(const AssetLibrary&) = delete;
  AssetLibrary& operator=(const AssetLibrary&) = delete;

  /// Made on first use.
  static AssetLibrary& Builtins();

  const std::string& name() const { return _name; }
  const AssetCatalog& catalog() const { return *_catalog; }

  /// Null when there is no such asset and, after an error line, when it is malformed.
  std::shared_ptr<Asset> Load(std::string_view name);

 private:
  class Links;

  std::shared_ptr<Asset> LoadOrThrow(std::string_view name);
  std::string Describe(std::string_view asset) const;

  std::string _name;
  std::shared_ptr<const AssetCatalog> _catalog;
  StringMap<std::shared_ptr<Asset>> _assets;
};

}  // namespace vostrel
