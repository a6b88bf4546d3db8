#include "engine/base/files.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/scope_exit.h"

namespace vostrel {
namespace {

// The system would stop reading the name at a zero byte, and so open another file.
bool IsWholePath(const std::string& path) { return path.find('\0') == std::string::npos; }

[[noreturn]] void ThrowWriteError(const std::string& path) {
  throw std::system_error(errno, std::generic_category(), "cannot write " + path);
}

void Write(const std::string& path, std::string_view bytes, bool toDisk) {
  if (const auto folder = std::filesystem::path(path).parent_path(); !folder.empty()) create_directories(folder);
  const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (file < 0) ThrowWriteError(path);
  const ScopeExit closer([file] { close(file); });
  while (!bytes.empty()) {
    const ssize_t written = write(file, bytes.data(), bytes.size());
    if (written < 0 && errno != EINTR) ThrowWriteError(path);
    if (written > 0) bytes.remove_prefix(static_cast<size_t>(written));
  }
  if (toDisk && fsync(file) != 0) ThrowWriteError(path);
}

}  // namespace

bool FileExists(const std::string& path) {
  struct stat status {};
  return IsWholePath(path) && stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::optional<std::string> ReadFile(const std::string& path) {
  const int file = IsWholePath(path) ? open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK) : -1;
  if (file < 0) return std::nullopt;
  const ScopeExit closer([file] { close(file); });
  struct stat status {};
  if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;

  // One spare byte shows the end without growing; the system's own files report no size at all.
  std::string bytes(static_cast<size_t>(status.st_size) + 1, '\0');
  for (size_t size = 0;;) {
    if (size == bytes.size()) bytes.resize(2 * size + 4096);
    const ssize_t got = read(file, bytes.data() + size, bytes.size() - size);
    if (got < 0 && errno != EINTR) return std::nullopt;
    if (got > 0) size += static_cast<size_t>(got);
    if (got == 0) {
      bytes.resize(size);
      return bytes;
    }
  }
}

void WriteFile(const std::string& path, std::string_view bytes) { Write(path, bytes, false); }

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
  const std::string temporary = path + ".tmp";
  Write(temporary, bytes, true);
  if (rename(temporary.c_str(), path.c_str()) != 0) ThrowWriteError(path);
}

std::string MakeFolderMovingAside(const std::string& folder) {
  namespace fs = std::filesystem;
  const fs::path path = fs::path(folder).lexically_normal();
  const fs::path own = path.has_filename() ? path : path.parent_path();
  std::string aside;
  if (const fs::file_status status = fs::status(own); fs::exists(status) && !fs::is_directory(status)) {
    aside = own.native() + ".aside";
    fs::remove_all(aside);
    fs::rename(own, aside);
  }
  fs::create_directories(own);
  return aside;
}

}  // namespace vostrel
