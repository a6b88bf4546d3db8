#pragma once

#include <optional>
#include <string>

namespace vostrel {

struct ResListInfo;

/// Brings an archive into the cache folder so that, whenever the process dies, the next start can end up with all of
/// it or none: download to `archiveFile`, `Stage`, `MoveIntoCache`, record the code, `Discard`. Each step throws when
/// it fails.
///
/// The completion mark and the cache each keep a list of their files with sizes and digests, under a digest of its
/// own, so that damage to either is found rather than taken for a version. A link, a FIFO, a socket or a device in
/// either folder is damage too: it is never followed or opened, only removed. Files are read in pieces.
class UpdateStaging {
 public:
  /// The two must lie on one file system.
  UpdateStaging(const std::string& tmpFolder, const std::string& cacheFolder);

  /// Where an archive is downloaded to, as it comes.
  const std::string& archiveFile() const { return _archive; }
  /// Unpacks the downloaded archive beside the cache and marks the result complete; the archive goes either way. A
  /// failure, an archive with no file that a package can hold among them, leaves no mark and changes no cached file.
  void Stage(const ResListInfo& info) const;
  /// Whether anything is staged, marked or not.
  bool HasStaged() const;
  /// The resource code of a staged archive whose mark is whole and agrees with the staged and the moved files. Some of
  /// its files may be in the cache already.
  std::optional<int> MarkedCode() const;
  /// Moves the files that are still staged, so it can take up an interrupted move, and adds them to the cache's list.
  /// Makes the folders that the files need; throws when the mark is not whole or a file cannot be moved.
  void MoveIntoCache() const;
  /// Drops what is staged, the mark's temporary file and a download.
  void Discard() const;

  /// What is wrong with the cache, if anything, for a client that runs `code` over the packaged `packagedCode`: every
  /// listed file must be there as listed and no other, and the list must be for that code. With `stagedCode`, the
  /// files that the mark names are left out, and the list may already be that code's.
  std::optional<std::string> FindCacheFault(int code, int packagedCode, std::optional<int> stagedCode = {}) const;
  /// Drops what is staged and every cached file.
  void EmptyCache() const;

 private:
  void PrepareCacheFolders() const;

  std::string _files;
  std::string _mark;
  std::string _archive;
  std::string _cache;
  std::string _cacheList;
};

}  // namespace vostrel
