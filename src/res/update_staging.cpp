#include "res/update_staging.h"

#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "core/string_utility.h"
#include "engine/base/files.h"
#include "engine/base/scope_exit.h"
#include "res/update_archive.h"
#include "res/update_list.h"

namespace vostrel {
namespace {

namespace fs = std::filesystem;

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
  if (!fs::exists(root)) return tree;
  for (const auto& item : fs::recursive_directory_iterator(root))
    (item.is_directory() ? tree.folders : tree.files).push_back(item.path().native().substr(root.size()));
  return tree;
}

}  // namespace

UpdateStaging::UpdateStaging(const std::string& tmpFolder, std::string cacheFolder)
    : _files(fs::path(tmpFolder) / "Update/"),
      _mark(fs::path(tmpFolder) / "Update.complete"),
      _cache(std::move(cacheFolder)) {}

void UpdateStaging::Stage(std::string_view archive, const ResListInfo& info) const {
  Discard();
  try {
    UnpackArchive(archive, ArchivePassword(info), _files);
    PrepareCacheFolders();
    WaitUntilOnDisk(_files);
    WriteFileAtomically(_mark, std::to_string(info.resCode));
  } catch (...) {
    Discard();
    throw;
  }
}

// Whatever could stop the move half-way has to fail before the mark commits us to it.
void UpdateStaging::PrepareCacheFolders() const {
  const Tree staged = List(_files);
  for (const fs::path& file : staged.files) {
    if (fs::is_directory(_cache / file))
      throw std::system_error(std::make_error_code(std::errc::is_a_directory), _cache / file);
  }
  fs::create_directories(_cache);
  for (const fs::path& folder : staged.folders) fs::create_directory(_cache / folder);
}

std::optional<int> UpdateStaging::MarkedCode() const {
  int code = 0;
  if (auto text = ReadFile(_mark); text && StringUtility::TryConvert(*text, code)) return code;
  return std::nullopt;
}

void UpdateStaging::MoveIntoCache() const {
  for (const fs::path& file : List(_files).files) fs::rename(_files / file, _cache / file);
  WaitUntilOnDisk(_cache);
}

void UpdateStaging::Discard() const {
  // The mark first: beside a folder that is half gone it would pass for a move that is half done.
  fs::remove(_mark);
  fs::remove_all(_files);
}

}  // namespace vostrel
