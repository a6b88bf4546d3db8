/*
 * Builds assets out of decoded files and keeps each one built, so that a later request gets the
 * same object. A builder resolves its references through Links, which calls back into the loading
 * of the library that is meant, so loads nest, also across bundles. The open libraries and the
 * chain of assets being built are shared without a lock, so all of this belongs on one thread;
 * only a prefetch, once made there, runs elsewhere. Damage to a file ends at the reference that
 * led to it, while other data errors climb from builder to builder.
 */
#include "engine/assets/asset_library.h"

#include <algorithm>

#include "engine/assets/asset_parts.h"
#include "engine/assets/asset_reference.h"
#include "engine/base/engine_log.h"
#include "engine/base/format.h"
#include "engine/base/immortal.h"
#include "engine/base/scope_exit.h"

namespace vostrel {
namespace {

constexpr size_t kMaxReferenceDepth = 32;

/// The asset's own file does not decode: a damaged picture, font, sound or model, or malformed JSON.
struct DamagedFile : DataError {
  using DataError::DataError;
};

struct Libraries {
  std::vector<AssetLibrary*> open;
  /// The assets being built, each for the sake of the one before.
  std::vector<const AssetCatalog::Entry*> building;
};

AssetLibrary* FindLibrary(std::string_view name) {
  if (name == AssetLibrary::kBuiltin) return &AssetLibrary::Builtins();
  for (AssetLibrary* library : Immortal<Libraries>().open)
    if (library->name() == name) return library;
  return nullptr;
}

// The result points into `reference` or `home` and must not outlive them. With the home "units",
// "wall" gives "units" and "common:wall" gives "common".
std::string_view LibraryOf(const AssetReference& reference, std::string_view home) {
  if (reference.builtin) return AssetLibrary::kBuiltin;
  return reference.bundle.empty() ? home : reference.bundle;
}

}  // namespace

class AssetLibrary::Links final : public AssetLinks {
 public:
  Links(AssetLibrary& home, std::string_view asset) : _home(home), _asset(asset) {}

  /// Whether a reference led to a damaged file.
  bool hasMetDamage() const { return _hasMetDamage; }

  std::shared_ptr<Asset> Resolve(const JsonView& json) override {
    if (!json || json.IsNull()) return nullptr;
    const AssetReference reference = AssetReference::Read(json);
    const std::string_view libraryName = LibraryOf(reference, _home._name);
    AssetLibrary* library = libraryName == _home._name ? &_home : FindLibrary(libraryName);
    if (!library) {
      EngineLog::Error(Format("{0}: refers to the bundle {1}, which is not open", _home.Describe(_asset), libraryName));
      return nullptr;
    }

    std::shared_ptr<Asset> asset;
    try {
      asset = library->LoadOrThrow(reference.name);
    } catch (const DamagedFile& error) {
      // The rest of what refers to it still shows.
      EngineLog::Error(Format("{0}: {1}", _home.Describe(_asset), json.Placed(error.what())));
      _hasMetDamage = true;
      return nullptr;
    } catch (const DataError& error) {
      json.Fail(error.what());
    }
    // For "units:atlas#gold" the asset is "atlas" up to here, and its part "gold" now takes its
    // place. An asset that has no parts becomes null and so fails below.
    if (asset && !reference.part.empty()) {
      auto* whole = dynamic_cast<AssetParts*>(asset.get());
      asset = whole ? whole->FindPart(asset, reference.part) : nullptr;
    }
    if (!asset) json.Fail(Format("there is no \"{0}\"", json["ref"].AsString()));
    return asset;
  }

 private:
  AssetLibrary& _home;
  std::string_view _asset;
  bool _hasMetDamage = false;
};

AssetLibrary::Prefetch::Prefetch(const AssetLibrary& library, std::string_view name)
    : _library(library._name), _name(name) {
  // The library's own catalogue goes in first, since `emplace` leaves an existing name alone.
  // Sharing the catalogues also keeps alive the entries that `_decoded` points to.
  _catalogs.emplace(_library, library._catalog);
  _catalogs.emplace(kBuiltin, Builtins()._catalog);
  for (const AssetLibrary* other : Immortal<Libraries>().open) _catalogs.emplace(other->_name, other->_catalog);
}

void AssetLibrary::Prefetch::Run() {
  std::vector<std::pair<std::string, std::string>> wanted{{_library, _name}};
  while (!wanted.empty()) {
    const auto [library, name] = std::move(wanted.back());
    wanted.pop_back();
    const auto* catalog = FindOrNull(_catalogs, library);
    const AssetCatalog::Entry* entry = catalog ? (*catalog)->Find(name) : nullptr;
    // Assets that refer to each other in a circle end here, as the second visit finds the first
    // one decoded.
    if (!entry || entry->isLoaded || _decoded.contains(entry)) continue;

    const DecodedAsset& decoded = *(_decoded[entry] = (*catalog)->DecodeAhead(*entry));
    if (!decoded.file || !decoded.error.empty()) continue;
    for (const JsonView& json : FindReferences(decoded.file->json())) {
      try {
        const AssetReference reference = AssetReference::Read(json);
        wanted.emplace_back(LibraryOf(reference, library), reference.name);
      } catch (const DataError&) {
        // The builder meets it again, and reports it.
      }
    }
  }
}

AssetLibrary::AssetLibrary(std::string name, std::shared_ptr<const AssetCatalog> catalog)
    : _name(std::move(name)), _catalog(std::move(catalog)) {
  Immortal<Libraries>().open.push_back(this);
}

AssetLibrary::~AssetLibrary() { std::erase(Immortal<Libraries>().open, this); }

std::shared_ptr<Asset> AssetLibrary::Load(std::string_view name) {
  try {
    return LoadOrThrow(name);
  } catch (const DataError& error) {
    EngineLog::Error(error.what());
    return nullptr;
  }
}

std::shared_ptr<Asset> AssetLibrary::LoadOrThrow(std::string_view name) {
  if (const auto* loaded = FindOrNull(_assets, name)) return *loaded;
  const AssetCatalog::Entry* entry = _catalog->Find(name);
  if (!entry) return nullptr;

  try {
    auto& building = Immortal<Libraries>().building;
    // Entries are compared rather than names, so a circle that runs through two bundles is found
    // as well.
    if (std::find(building.begin(), building.end(), entry) != building.end()) throw DataError("it refers to itself");
    // A chain of 32 nested assets passes; the next one finds the size at 32 and fails.
    if (building.size() == kMaxReferenceDepth) throw DataError("the chain of references is too long");
    building.push_back(entry);
    // Pops on a throw too, or the next load of this asset would be taken for a circle.
    const ScopeExit leave([&] { building.pop_back(); });

    // Must last until the builder has run, which may hold a reference to the file, as the one for
    // texts does.
    const DecodedAsset decoded = _catalog->Take(*entry);
    if (!decoded.builder) throw DamagedFile(Format("{0}: {1}", Describe(name), decoded.error));
    Links links(*this, name);
    std::shared_ptr<Asset> asset;
    try {
      asset = decoded.builder(links);
    } catch (const DataError& error) {
      // A sprite or an atlas without its picture is as damaged as the picture, and so is left out in the same way.
      if (links.hasMetDamage()) throw DamagedFile(Format("{0}: {1}", Describe(name), error.what()));
      throw;
    }
    asset->SetName(std::string(FileNameOf(name)));
    entry->isLoaded = true;
    // Only a finished asset is stored, so one that failed is tried afresh at the next request.
    return FindOrAdd(_assets, name) = asset;
  } catch (const DamagedFile&) {
    // Passes unchanged: it names its asset already, and Resolve goes by its type.
    throw;
  } catch (const std::exception& error) {
    // Turns any other standard exception into the type that Load catches. Along a chain of
    // references, the message gains one such prefix per asset.
    throw DataError(Format("{0}: {1}", Describe(name), error.what()));
  }
}

std::string AssetLibrary::Describe(std::string_view asset) const {
  return _name == kBuiltin ? Format("Built-in asset {0}", asset) : Format("Bundle {0}, asset {1}", _name, asset);
}

}  // namespace vostrel
