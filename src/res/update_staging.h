#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vostrel {

struct ResListInfo;

/// Brings an archive into the cache folder so that, whenever the process dies, the next start can end up with all of
/// it or none: `Stage`, `MoveIntoCache`, record the code, `Discard`. Each step throws when it fails.
class UpdateStaging {
 public:
  /// The two must lie on one file system.
  UpdateStaging(const std::string& tmpFolder, std::string cacheFolder);

  /// Unpacks beside the cache and marks the result complete. A failure leaves no mark and changes no cached file.
  void Stage(std::string_view archive, const ResListInfo& info) const;
  /// The resource code of an archive that is marked complete. Some of its files may be in the cache already.
  std::optional<int> MarkedCode() const;
  /// Moves the files that are still staged, so it can take up an interrupted move.
  void MoveIntoCache() const;
  void Discard() const;

 private:
  void PrepareCacheFolders() const;

  std::string _files;
  std::string _mark;
  std::string _cache;
};

}  // namespace vostrel
