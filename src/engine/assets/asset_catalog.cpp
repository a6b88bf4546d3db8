/*
 * Maps asset names to files and decodes them, either ahead of need or when taken. `DecodeAhead`
 * leaves a weak reference in the entry, and `Take` uses that result if someone still holds it, or
 * else decodes on the spot. The entry's mutex guards this hand-over.
 */
#include "engine/assets/asset_catalog.h"

#include <algorithm>
#include <utility>

#include "engine/assets/asset_reference.h"

namespace vostrel {

AssetCatalog::AssetCatalog(std::unique_ptr<FileSource> source, Naming naming)
    : _source(std::move(source)), _sortedFiles(_source->List()) {
  // The source's order is kept for the loop, while the lookups need the sorted list. If two files
  // come to the same name, the later one replaces the earlier.
  const std::vector<std::string> files = _sortedFiles;
  std::sort(_sortedFiles.begin(), _sortedFiles.end());
  for (const std::string& file : files) {
    const auto path = AssetPathOf(file, _sortedFiles);
    if (path) FindOrAdd(_entries, naming == Naming::Path ? *path : FileNameOf(*path)).file = file;
  }
}

std::vector<std::string> AssetCatalog::names() const {
  std::vector<std::string> names;
  for (const auto& [name, entry] : _entries) names.push_back(name);
  std::sort(names.begin(), names.end());
  return names;
}

std::shared_ptr<const DecodedAsset> AssetCatalog::DecodeAhead(const Entry& entry) const {
  // Held during the decoding too, so a second caller waits and shares the result.
  const std::scoped_lock lock(entry.mutex);
  std::shared_ptr<DecodedAsset> decoded = entry.decodedAhead.lock();
  if (!decoded) entry.decodedAhead = decoded = std::make_shared<DecodedAsset>(Decode(entry));
  return decoded;
}

DecodedAsset AssetCatalog::Take(const Entry& entry) const {
  const std::scoped_lock lock(entry.mutex);
  // Emptying the slot makes a later `DecodeAhead` decode afresh and not return a result whose
  // builder is gone.
  const std::shared_ptr<DecodedAsset> ready = std::exchange(entry.decodedAhead, {}).lock();
  // The builder goes with the taker, so that no other thread is left holding what it builds.
  return ready ? DecodedAsset{ready->file, std::exchange(ready->builder, nullptr), ready->error} : Decode(entry);
}

DecodedAsset AssetCatalog::Decode(const Entry& entry) const {
  DecodedAsset decoded;
  try {
    const bool hasSettings = std::binary_search(_sortedFiles.begin(), _sortedFiles.end(), entry.file + ".json");
    decoded.file = std::make_shared<AssetFile>(*_source, entry.file, hasSettings);
    decoded.builder = DecodeAsset(*decoded.file);
  } catch (const std::exception& error) {
    // A failure travels as text to whoever takes the asset. `file` stays set if only the decoding
    // failed.
    decoded.error = error.what();
  }
  return decoded;
}

}  // namespace vostrel
