#include "res/update/update_staging.h"

#include <filesystem>
#include <limits>
#include <map>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "core/log/log.h"
#include "core/text/string_utility.h"
#include "engine/base/files.h"
#include "engine/base/format.h"
#include "engine/base/scope_exit.h"
#include "res/formats/update_list.h"
#include "res/update/update_archive.h"

namespace vostrel {
namespace {

namespace fs = std::filesystem;

/// Far above the list of any archive that unpacks at all.
constexpr uintmax_t kMaxListBytes = uintmax_t{64} << 20;
constexpr std::string_view kCodeLine = "code ";
constexpr std::string_view kDigestLine = "sha256 ";

/// One call for the whole file system, since a call for each of thousands of files takes many times as long.
void WaitUntilOnDisk(const std::string& folder) {
  const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) throw std::system_error(errno, std::generic_category(), folder);
  ScopeExit closeFolder([&] { close(descriptor); });
  if (syncfs(descriptor) != 0) throw std::system_error(errno, std::generic_category(), folder);
}

/// Relative paths, each folder before what it holds.
struct Tree {
  std::vector<fs::path> folders;
  std::vector<fs::path> files;
};

Tree List(const std::string& root) {
  Tree tree;
  if (!fs::is_directory(root)) return tree;
  for (const auto& item : fs::recursive_directory_iterator(root))
    (item.is_directory() ? tree.folders : tree.files).push_back(item.path().native().substr(root.size()));
  return tree;
}

struct FileRecord {
  uintmax_t size = 0;
  std::string sha256;

  bool operator==(const FileRecord&) const = default;
};

std::optional<FileRecord> Record(const fs::path& file) {
  std::optional<std::string> bytes = ReadFile(file);
  if (!bytes) return std::nullopt;
  return FileRecord{bytes->size(), StringUtility::CalculateStringSHA256(*bytes)};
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

/// None when the file is missing, too large or damaged in any way.
std::optional<FileList> ReadFileList(const std::string& file) {
  std::error_code error;
  if (const uintmax_t size = fs::file_size(file, error); error || size > kMaxListBytes) return std::nullopt;
  const std::optional<std::string> text = ReadFile(file);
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
    list.files[std::string(line.substr(digestEnd + 1))] = {
        static_cast<uintmax_t>(size), std::string(line.substr(sizeEnd + 1, digestEnd - sizeEnd - 1))};
  }
  return list;
}

bool IsListed(const FileList& list, const fs::path& folder, const std::string& path) {
  const auto listed = list.files.find(path);
  return listed != list.files.end() && Record(folder / path) == listed->second;
}

}  // namespace

UpdateStaging::UpdateStaging(const std::string& tmpFolder, std::string cacheFolder)
    : _files(fs::path(tmpFolder) / "Update/"),
      _mark(fs::path(tmpFolder) / "Update.complete"),
      _cache(std::move(cacheFolder)),
      _cacheList(fs::path(_cache) / ".files") {
  if (!_cache.ends_with('/')) _cache += '/';
}

void UpdateStaging::Stage(std::string_view archive, const ResListInfo& info) const {
  Discard();
  try {
    UnpackArchive(archive, ArchivePassword(info), _files);
    PrepareCacheFolders();
    WaitUntilOnDisk(_files);
    FileList staged{info.resCode, {}};
    for (const fs::path& file : List(_files).files) {
      const auto record = Record(_files / file);
      if (!record) throw std::system_error(errno, std::generic_category(), _files / file);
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
    if (!fs::is_directory(_cache / file)) continue;
    // A folder with no file in it belongs to no code, and would refuse this update at every start.
    if (!List(_cache / file).files.empty())
      throw std::system_error(std::make_error_code(std::errc::is_a_directory), _cache / file);
    Logger::Warn<UpdateStaging>("An empty folder stood where {0} goes, and is removed", file.native());
    fs::remove_all(_cache / file);
  }
  fs::create_directories(_cache);
  for (const fs::path& folder : staged.folders) fs::create_directory(_cache / folder);
}

bool UpdateStaging::HasStaged() const {
  return fs::exists(fs::symlink_status(_mark)) || fs::exists(fs::symlink_status(_files));
}

std::optional<int> UpdateStaging::MarkedCode() const {
  const std::optional<FileList> marked = ReadFileList(_mark);
  if (!marked) return std::nullopt;
  const Tree staged = List(_files);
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
  for (const fs::path& file : List(_files).files) {
    const fs::path target = _cache / file;
    fs::create_directories(target.parent_path());
    fs::rename(_files / file, target);
  }
  FileList cached = ReadFileList(_cacheList).value_or(FileList{});
  cached.code = marked->code;
  for (const auto& [path, record] : marked->files) cached.files[path] = record;
  WaitUntilOnDisk(_cache);
  WriteFileAtomically(_cacheList, ToText(cached));
}

void UpdateStaging::Discard() const {
  // The mark first: beside a folder that is half gone it would pass for a move that is half done.
  fs::remove(_mark);
  fs::remove_all(_files);
}

std::optional<std::string> UpdateStaging::FindCacheFault(int code, int packagedCode,
                                                         std::optional<int> stagedCode) const {
  const FileList marked = stagedCode ? ReadFileList(_mark).value_or(FileList{}) : FileList{};
  std::vector<std::string> files;
  for (const fs::path& file : List(_cache).files)
    if (file != ".files" && !marked.files.contains(file)) files.push_back(file);

  if (!fs::exists(fs::symlink_status(_cacheList))) {
    if (code != packagedCode) return Format("the list of its files is missing");
    if (!files.empty()) return Format("{0} is not a file of code {1}", files.front(), code);
    return std::nullopt;
  }
  const std::optional<FileList> list = ReadFileList(_cacheList);
  if (!list) return Format("the list of its files is damaged");
  if (list->code != code && list->code != stagedCode) return Format("it holds code {0}", list->code);
  for (const std::string& file : files)
    if (!IsListed(*list, _cache, file)) return Format("{0} is damaged or not a file of code {1}", file, code);
  for (const auto& [path, record] : list->files)
    if (!marked.files.contains(path) && !fs::exists(fs::symlink_status(_cache / fs::path(path))))
      return Format("{0} is missing", path);
  return std::nullopt;
}

void UpdateStaging::EmptyCache() const {
  Discard();
  fs::remove_all(_cache);
  fs::create_directories(_cache);
}

}  // namespace vostrel
