/*
 * Compares two packages, writes what changed into an encrypted archive and enters that archive in
 * the update list of a folder. PackUpdate loads both packages, makes its checks while nothing is
 * written yet, and then narrows the newer package in place to its changed files. The archive comes
 * before the list, so the list never gains an entry whose archive failed to be written.
 */
#include "pack/update.h"

#include <algorithm>
#include <memory>

#include <zip.h>

#include "core/text/file_utility.h"
#include "core/text/string_utility.h"
#include "engine/base/files.h"
#include "engine/base/format.h"
#include "engine/base/json.h"
#include "pack/package.h"
#include "res/formats/update_list.h"

namespace vostrel {
namespace {

namespace fs = std::filesystem;

// Decoding works in place, so it is done on a copy of the stored bytes. `folder` serves only to
// name the package in errors.
ResVersionInfo ReadVersion(const Package& package, const fs::path& folder) {
  const std::string name = package.FindBuiltin("VersionTag");
  if (name.empty()) throw PackError(folder, Format("has no {0}", kVersionFileName));
  std::string text = package.files.at(name);
  FileUtility::DecodeBuffer(text);
  try {
    return ResVersionInfo::Parse(text);
  } catch (const DataError& error) {
    throw PackError(folder / name, error.what());
  }
}

// A missing list counts as an empty one, so the first update in a folder starts it. A malformed
// list throws and is not overwritten.
std::vector<ResListInfo> ReadList(const fs::path& file) {
  if (!fs::exists(file)) return {};
  try {
    return ReadUpdateList(TreeFile{file}.Read());
  } catch (const DataError& error) {
    throw PackError(file, error.what());
  }
}

// The settings are built in, so clients go on reading files by the old ones.
bool AreReadAlike(const Package& older, const Package& newer) {
  const BundleSeal was = older.Seal(), is = newer.Seal();
  return was.offset == is.offset && was.key == is.key && older.DataFolder() == newer.DataFolder();
}

// Built-in resources stay out: a cached version file would make the next start take the update for another build.
void KeepChangedFiles(const Package& older, Package& newer) {
  // What stays is new or differs in its bytes. A file that only the older package has leaves no
  // trace here, since just the newer one's files are gone through.
  std::erase_if(newer.files, [&](const auto& file) {
    const auto old = older.files.find(file.first);
    return file.first.starts_with(Package::kBuiltinFolder) || (old != older.files.end() && old->second == file.second);
  });
}

/// libzip writes beside `file` and renames, so a failure leaves an earlier archive whole.
void WriteArchive(const Package& changes, const std::string& password, const fs::path& file) {
  std::unique_ptr<zip_t, decltype(&zip_discard)> zip(zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr),
                                                     &zip_discard);
  if (!zip) throw PackError(file, "cannot be written");
  for (const auto& [name, bytes] : changes.files) {
    // The 0 leaves the bytes in the caller's hands: libzip keeps a pointer and reads them in
    // zip_close, so `changes` must stay alive and unaltered until then.
    zip_source_t* source = zip_source_buffer(zip.get(), bytes.data(), bytes.size(), 0);
    const zip_int64_t index = source ? zip_file_add(zip.get(), name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
    // A successful zip_file_add takes over the source; after a failed one it still belongs to this
    // function and has to be freed.
    if (index < 0) zip_source_free(source);
    if (index < 0 || zip_file_set_encryption(zip.get(), index, ZIP_EM_TRAD_PKWARE, password.c_str()) != 0)
      throw PackError(file, zip_strerror(zip.get()));
  }
  if (zip_close(zip.get()) != 0) throw PackError(file, zip_strerror(zip.get()));
  // A successful zip_close has already freed the archive, so the pointer must be given up or
  // zip_discard would free it again. After a failed close the archive still exists, and the
  // deleter discards it.
  static_cast<void>(zip.release());
}

// Clients apply the list in its own order, so it is kept by rising code.
void Enter(const ResListInfo& entry, std::vector<ResListInfo>& list) {
  // Packing the same version again replaces its entry instead of adding a second one. With codes
  // 10 and 12 in the list, a new 11 ends up between them.
  std::erase_if(list, [&](const ResListInfo& old) { return old.resName == entry.resName; });
  list.push_back(entry);
  std::ranges::stable_sort(list, {}, &ResListInfo::resCode);
}

}  // namespace

UpdateSummary PackUpdate(const std::string& older, const std::string& newer, const std::string& folder, bool force) {
  const Package base = Package::Load(older);
  Package changes = Package::Load(newer);
  const ResVersionInfo version = ReadVersion(changes, newer);
  // An equal resVersion is refused too, and `force` does not lift this check.
  if (const int oldCode = ReadVersion(base, older).resVersion; version.resVersion <= oldCode)
    throw PackError(newer, Format("its resVersion {0} is not above the old one, {1}", version.resVersion, oldCode));
  // This must come before KeepChangedFiles, which removes the built-in resources and with them the
  // settings that are compared here.
  if (!force && !AreReadAlike(base, changes))
    throw PackError(newer, "its ABEncryptKey, ABFileOffset or TextFileRTRD has changed, which takes a forced update");
  KeepChangedFiles(base, changes);
  if (changes.files.empty() && !force) throw PackError(newer, "no data file or bundle has changed");

  const fs::path listFile = fs::path(folder) / kUpdateListName;
  // Read before the archive is made, so a faulty list stops the update while the folder is still
  // untouched.
  std::vector<ResListInfo> list = ReadList(listFile);
  ResListInfo entry{.version = version.version,
                    .resCode = version.resVersion,
                    .resName = Format("res_{0}_{1}.zip", version.version, version.resVersion),
                    .resFlag = (version.IsDebug() ? kResDebugFlag : 0) | (force ? kResForceFlag : 0)};
  if (!force) {
    const fs::path archive = fs::path(folder) / entry.resName;
    fs::create_directories(folder);
    WriteArchive(changes, ArchivePassword(entry), archive);
    // Size and hash describe the finished archive, compressed and encrypted, so it is read back
    // from disk. They can be filled in only now, after the password has been derived from the
    // entry.
    const std::string bytes = TreeFile{archive}.Read();
    entry.fileSize = std::ssize(bytes);
    entry.fileSha256 = StringUtility::CalculateStringSHA256(bytes);
  }
  Enter(entry, list);
  WriteFileAtomically(listFile, WriteUpdateList(list));
  UpdateSummary summary{.entry = entry};
  if (!force)
    for (const auto& [name, bytes] : changes.files) summary.changedFiles.push_back(name);
  return summary;
}

}  // namespace vostrel
