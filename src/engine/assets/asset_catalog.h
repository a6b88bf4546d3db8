#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_loader.h"
#include "engine/assets/file_source.h"
#include "engine/base/string_map.h"

namespace vostrel {

/// An asset between the two stages of loading, or the reason why it got no further.
struct DecodedAsset {
  std::shared_ptr<AssetFile> file;
  AssetBuilder builder;
  std::string error;
};

/// Which file holds which asset. This is the half of a bundle that other threads may use and outlive it with.
class AssetCatalog {
 public:
  enum class Naming { FileName, Path };

  struct Entry {
    std::string file;
    /// Tells a background load that it need not decode the asset.
    mutable std::atomic<bool> isLoaded = false;
    mutable std::mutex mutex;
    mutable std::weak_ptr<DecodedAsset> decodedAhead;
  };

  AssetCatalog(std::unique_ptr<FileSource> source, Naming naming);

  const Entry* Find(std::string_view name) const { return FindOrNull(_entries, name); }
  std::vector<std::string> names() const;

  std::string ReadBytes(const Entry& entry) const { return _source->Read(entry.file); }
  /// For any thread. All who ask share one result, which waits for `Take` while they hold it. Its builder is not theirs
  /// to touch.
  std::shared_ptr<const DecodedAsset> DecodeAhead(const Entry& entry) const;
  /// What has been decoded ahead, or else what is decoded now.
  DecodedAsset Take(const Entry& entry) const;

 private:
  DecodedAsset Decode(const Entry& entry) const;

  std::unique_ptr<FileSource> _source;
  std::vector<std::string> _sortedFiles;
  StringMap<Entry> _entries;
};

}  // namespace vostrel
