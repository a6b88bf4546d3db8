#include "res/update/update_staging.h"

#include <filesystem>
#include <map>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "core/log/log.h"
#include "core/text/string_utility.h"
#include "engine/base/files.h"
#include "engine/base/format.h"
#include "engine/base/json.h"
#include "engine/base/scope_exit.h"
#include "res/formats/data_file_name.h"
#include "res/formats/update_list.h"
#include "res/update/update_archive.h"

namespace vostrel {
namespace {

namespace fs = std::filesystem;

/// Far above the list of any archive that unpacks at all.
constexpr uint64_t kMaxListBytes = uint64_t{64} << 20;
/// Files are hashed through a buffer of this size, so that a file of any size costs little memory.
constexpr size_t kReadPieceBytes = size_t{64} << 10;
constexpr std::string_view kCodeLine = "code ";
constexpr std::string_view kDigestLine = "sha256 ";

/// One call for the whole file system, since a call for each of thousands of files takes many times as long.
void WaitUntilOnDisk(const std::string& folder) {
  const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (descriptor < 0) throw std::system_error(errno, std::generic_category(), folder);
  ScopeExit closeFolder([&] { close(descriptor); });
  if (syncfs(descriptor) != 0) throw std::system_error(errno, std::generic_category(), folder);
}

/// Relative paths, each folder before what it holds. Links, FIFOs, sockets and devices are `others`, and never
/// followed: in the client's own folders they are damage.
struct Tree {
  std::vector<fs::path> folders;
  std::vector<fs::path> files;
  std::vector<fs::path> others;
};

void Walk(const fs::path& root, const fs::path& below, Tree& tree) {
  for (const fs::directory_entry& item : fs::directory_iterator(root / below)) {
    const fs::path path = below / item.path().filename();
    switch (KindAt(item.path())) {
      case PathKind::Folder:
        tree.folders.push_back(path);
        Walk(root, path, tree);
        break;
      case PathKind::File:
        tree.files.push_back(path);
        break;
      case PathKind::Missing:
        break;
      case PathKind::Link:
      case PathKind::Other:
        tree.others.push_back(path);
        break;
    }
  }
}

/// Empty unless a folder stands at the root.
Tree List(const std::string& root) {
  Tree tree;
  if (KindAt(root) == PathKind::Folder) Walk(root, {}, tree);
  return tree;
}

/// Makes the folders of `relative` below the folder `root`, never through a link: anything else on the way fails it.
void MakeFoldersBelow(const std::string& root, const fs::path& relative) {
  fs::path at = root;
  if (KindAt(root) != PathKind::Folder)
    throw fs::filesystem_error("not a folder", at, std::make_error_code(std::errc::not_a_directory));
  for (const fs::path& part : relative) {
    at /= part;
    if (const PathKind kind = KindAt(at); kind == PathKind::Missing) {
      fs::create_directory(at);
    } else if (kind != PathKind::Folder) {
      throw fs::filesystem_error("not a folder", at, std::make_error_code(std::errc::not_a_directory));
    }
  }
}

/// Whether each step below `root` is a folder, and the last one a plain file.
bool IsPlainFileBelow(const std::string& root, const fs::path& relative) {
  fs::path at = root;
  for (auto part = relative.begin(); part != relative.end(); ++part) {
    at /= *part;
    const PathKind expected = std::next(part) == relative.end() ? PathKind::File : PathKind::Folder;
    if (KindAt(at) != expected) return false;
  }
  return !relative.empty();
}

struct FileRecord {
  uint64_t size = 0;
  std::string sha256;

  bool operator==(const FileRecord&) const = default;
};

/// The record of a plain file below `root`, read in pieces; none when anything else stands on the way or a read fails.
/// A file whose size differs from the `expected` one is not read: it could be as large as the disk allows.
std::optional<FileRecord> Record(const std::string& root, const fs::path& relative,
                                 const FileRecord* expected = nullptr) {
  if (!IsPlainFileBelow(root, relative)) return std::nullopt;
  std::optional<PlainFile> file = PlainFile::Open(fs::path(root) / relative, Links::Refuse);
  if (!file) return std::nullopt;
  if (expected && file->size() != expected->size) return FileRecord{file->size(), ""};
  Sha256 digest;
  std::vector<char> buffer(kReadPieceBytes);
  uint64_t size = 0;
  try {
    while (const size_t got = file->Read(buffer)) {
      digest.Add({buffer.data(), got});
      size += got;
    }
  } catch (const std::system_error&) {
    return std::nullopt;
  }
  return FileRecord{size, digest.Finish()};
}

/// The files of one resource code, by their paths below the cache folder. Its text ends in a digest of the rest.
struct FileList {
  int code = 0;
  std::map<std::string, FileRecord> files;
};

std::string ToText(const FileList& list) {
  std::string text = Format("{0}{1}\n", kCodeLine, list.code);
  for (const auto& [path, record] : list.files) text += Format("{0} {1} {2}\n", record.size, record.sha256, path);
  const std::string digest = StringUtility::CalculateStringSHA256(text);
  return text.append(kDigestLine).append(digest).append("\n");
}

/// None when the file is missing, too large or damaged in any way, a path that leads out of the cache included.
std::optional<FileList> ReadFileList(const std::string& file) {
  const std::optional<std::string> text = ReadFile(file, Links::Refuse, kMaxListBytes);
  if (!text || !text->ends_with('\n')) return std::nullopt;
  const size_t last = text->rfind('\n', text->size() - 2) + 1;
  const std::string_view body = std::string_view(*text).substr(0, last);
  if (last == 0 || text->substr(last) != Format("{0}{1}\n", kDigestLine, StringUtility::CalculateStringSHA256(body)))
    return std::nullopt;

  FileList list;
  std::vector<std::string_view> lines = StringUtility::Split(body, "\n");
  lines.pop_back();
  if (!lines.front().starts_with(kCodeLine) ||
      !StringUtility::TryConvert(lines.front().substr(kCodeLine.size()), list.code))
    return std::nullopt;
  for (std::string_view line : std::span(lines).subspan(1)) {
    const size_t sizeEnd = line.find(' '), digestEnd = line.find(' ', sizeEnd + 1);
    int64_t size = -1;
    if (digestEnd == std::string_view::npos || !StringUtility::TryConvert(line.substr(0, sizeEnd), size) || size < 0)
      return std::nullopt;
    // Every file came from an archive, whose names were checked as these are.
    const std::string_view path = line.substr(digestEnd + 1);
    if (!IsPackageFileName(path) || path.ends_with('/')) return std::nullopt;
    list.files[std::string(path)] = {static_cast<uint64_t>(size),
                                     std::string(line.substr(sizeEnd + 1, digestEnd - sizeEnd - 1))};
  }
  return list;
}

bool IsListed(const FileList& list, const std::string& folder, const std::string& path) {
  const auto listed = list.files.find(path);
  return listed != list.files.end() && Record(folder, path, &listed->second) == listed->second;
}

}  // namespace

UpdateStaging::UpdateStaging(const std::string& tmpFolder, const std::string& cacheFolder)
    : _files(fs::path(WithoutTrailingSeparator(tmpFolder)) / "Update"),
      _mark(fs::path(WithoutTrailingSeparator(tmpFolder)) / "Update.complete"),
      _archive(fs::path(WithoutTrailingSeparator(tmpFolder)) / "Update.zip"),
      _cache(WithoutTrailingSeparator(cacheFolder)),
      _cacheList(fs::path(_cache) / ".files") {}

void UpdateStaging::Stage(const ResListInfo& info) const {
  RemoveTree(_mark);
  RemoveTree(_files);
  try {
    if (UnpackArchive(_archive, ArchivePassword(info), _files) == 0)
      throw DataError("no file in it is one that a package can hold");
    RemoveTree(_archive);
    PrepareCacheFolders();
    WaitUntilOnDisk(_files);
    const Tree tree = List(_files);
    if (!tree.others.empty()) throw std::runtime_error(Format("{0} is not a plain file", tree.others.front().native()));
    FileList staged{info.resCode, {}};
    for (const fs::path& file : tree.files) {
      const auto record = Record(_files, file);
      if (!record) throw std::system_error(errno, std::generic_category(), fs::path(_files) / file);
      staged.files[file] = *record;
    }
    WriteFileAtomically(_mark, ToText(staged));
  } catch (...) {
    Discard();
    throw;
  }
}

// Whatever could stop the move half-way has to fail before the mark commits us to it.
void UpdateStaging::PrepareCacheFolders() const {
  const Tree staged = List(_files);
  for (const fs::path& file : staged.files) {
    const std::string target = fs::path(_cache) / file;
    if (KindAt(target) != PathKind::Folder) continue;
    // A folder with no file in it belongs to no code, and would refuse this update at every start.
    if (const Tree inside = List(target); !inside.files.empty() || !inside.others.empty())
      throw std::system_error(std::make_error_code(std::errc::is_a_directory), target);
    Logger::Warn<UpdateStaging>("An empty folder stood where {0} goes, and is removed", file.native());
    RemoveTree(target);
  }
  fs::create_directories(_cache);
  for (const fs::path& folder : staged.folders) MakeFoldersBelow(_cache, folder);
}

bool UpdateStaging::HasStaged() const {
  return KindAt(_mark) != PathKind::Missing || KindAt(_files) != PathKind::Missing;
}

std::optional<int> UpdateStaging::MarkedCode() const {
  const std::optional<FileList> marked = ReadFileList(_mark);
  if (!marked) return std::nullopt;
  if (const PathKind kind = KindAt(_files); kind != PathKind::Folder && kind != PathKind::Missing) return std::nullopt;
  const Tree staged = List(_files);
  if (!staged.others.empty()) return std::nullopt;
  std::map<std::string, bool> isStaged;
  for (const fs::path& file : staged.files) isStaged[file] = true;
  for (const fs::path& file : staged.files)
    if (!IsListed(*marked, _files, file)) return std::nullopt;
  for (const auto& [path, record] : marked->files)
    if (!isStaged.contains(path) && !IsListed(*marked, _cache, path)) return std::nullopt;
  return marked->code;
}

void UpdateStaging::MoveIntoCache() const {
  const std::optional<FileList> marked = ReadFileList(_mark);
  if (!marked) throw std::runtime_error(Format("{0} is damaged", _mark));
  if (const PathKind kind = KindAt(_files); kind != PathKind::Folder && kind != PathKind::Missing)
    throw std::runtime_error(Format("{0} is not a folder", _files));
  const Tree staged = List(_files);
  if (!staged.others.empty())
    throw std::runtime_error(Format("{0} is not a plain file", staged.others.front().native()));
  for (const fs::path& file : staged.files) {
    MakeFoldersBelow(_cache, file.parent_path());
    // A rename replaces a link at its target rather than following it.
    fs::rename(fs::path(_files) / file, fs::path(_cache) / file);
  }
  FileList cached = ReadFileList(_cacheList).value_or(FileList{});
  cached.code = marked->code;
  for (const auto& [path, record] : marked->files) cached.files[path] = record;
  WaitUntilOnDisk(_cache);
  WriteFileAtomically(_cacheList, ToText(cached));
}

void UpdateStaging::Discard() const {
  // The mark first: beside a folder that is half gone it would pass for a move that is half done.
  for (const std::string& path : {_mark, _mark + ".tmp", _files, _archive}) {
    if (const PathKind kind = KindAt(path); kind == PathKind::Link || kind == PathKind::Other)
      Logger::Warn<UpdateStaging>("{0} is a link or a special file, and is removed", path);
    RemoveTree(path);
  }
}

std::optional<std::string> UpdateStaging::FindCacheFault(int code, int packagedCode,
                                                         std::optional<int> stagedCode) const {
  if (KindAt(_cache) != PathKind::Folder) return Format("the cache is not a folder");
  const FileList marked = stagedCode ? ReadFileList(_mark).value_or(FileList{}) : FileList{};
  const Tree tree = List(_cache);
  if (!tree.others.empty()) return Format("{0} is a link or a special file", tree.others.front().native());
  std::vector<std::string> files;
  for (const fs::path& file : tree.files)
    if (file != ".files" && !marked.files.contains(file)) files.push_back(file);

  if (KindAt(_cacheList) == PathKind::Missing) {
    if (code != packagedCode) return Format("the list of its files is missing");
    if (!files.empty()) return Format("{0} is not a file of code {1}", files.front(), code);
    return std::nullopt;
  }
  const std::optional<FileList> list = ReadFileList(_cacheList);
  if (!list) return Format("the list of its files is damaged");
  if (list->code != code && list->code != stagedCode) return Format("it holds code {0}", list->code);
  for (const std::string& file : files)
    if (!IsListed(*list, _cache, file)) return Format("{0} is damaged or not a file of code {1}", file, code);
  for (const auto& [path, record] : list->files) {
    if (marked.files.contains(path)) continue;
    if (const PathKind kind = KindAt(fs::path(_cache) / path); kind == PathKind::Missing) {
      return Format("{0} is missing", path);
    } else if (kind != PathKind::File) {
      return Format("{0} is not a plain file", path);
    }
  }
  return std::nullopt;
}

void UpdateStaging::EmptyCache() const {
  Discard();
  RemoveTree(_cache);
  fs::create_directories(_cache);
}

}  // namespace vostrel
