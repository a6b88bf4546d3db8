/*
 * Reads, writes, replaces and removes files through POSIX calls and std::filesystem, with care for
 * links, interrupted calls and names with zero bytes. Opening and reading a whole file report
 * failure as an empty optional, while writing throws `std::system_error`. `PlainFile` and
 * `NewFile` each own one descriptor, where -1 means none. `WriteFile` and `WriteFileAtomically`
 * share one path through `Write` and `WriteAll`.
 */
#include "engine/base/files.h"

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/scope_exit.h"

namespace vostrel {
namespace {

namespace fs = std::filesystem;

// The system would stop reading the name at a zero byte, and so open another file.
bool IsWholePath(const std::string& path) { return path.find('\0') == std::string::npos; }

// Takes the reason from `errno`, so no other system call may come between the failure and this
// one.
[[noreturn]] void ThrowWriteError(const std::string& path) {
  throw std::system_error(errno, std::generic_category(), "cannot write " + path);
}

void WriteAll(int file, std::string_view bytes, const std::string& path) {
  // `write` may take just part of the bytes, so the rest is offered again. A call interrupted by a
  // signal has written nothing and is repeated.
  while (!bytes.empty()) {
    const ssize_t written = write(file, bytes.data(), bytes.size());
    if (written < 0 && errno != EINTR) ThrowWriteError(path);
    if (written > 0) bytes.remove_prefix(static_cast<size_t>(written));
  }
}

void Write(const std::string& path, std::string_view bytes, int extraFlags, bool toDisk) {
  // A bare file name has no parent, and there is no folder to make for it.
  if (const auto folder = fs::path(path).parent_path(); !folder.empty()) create_directories(folder);
  const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | extraFlags, 0644);
  if (file < 0) ThrowWriteError(path);
  const ScopeExit closer([file] { close(file); });
  WriteAll(file, bytes, path);
  if (toDisk && fsync(file) != 0) ThrowWriteError(path);
}

}  // namespace

std::string WithoutTrailingSeparator(const std::string& path) {
  fs::path clean = fs::path(path).lexically_normal();
  // "a/b/" has an empty file name, and its parent is "a/b". "/" is its own parent and stays; an
  // empty path has none and is returned as it is.
  return clean.has_filename() || !clean.has_parent_path() ? clean : clean.parent_path();
}

PathKind KindAt(const std::string& path) {
  struct stat status {};
  // With a separator at its end, `lstat` would follow a link instead of describing it. Any failure
  // reads as missing, a folder that may not be searched included.
  if (!IsWholePath(path) || lstat(WithoutTrailingSeparator(path).c_str(), &status) != 0) return PathKind::Missing;
  if (S_ISREG(status.st_mode)) return PathKind::File;
  if (S_ISDIR(status.st_mode)) return PathKind::Folder;
  if (S_ISLNK(status.st_mode)) return PathKind::Link;
  return PathKind::Other;
}

bool FileExists(const std::string& path) {
  struct stat status {};
  // `stat` follows links, so a link to a plain file counts here, though `KindAt` calls it a link.
  return IsWholePath(path) && stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::optional<PlainFile> PlainFile::Open(const std::string& path, Links links) {
  // Without O_NONBLOCK, opening a FIFO would wait for a writer; a plain file reads the same either way.
  const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (links == Links::Refuse ? O_NOFOLLOW : 0);
  const int file = IsWholePath(path) ? open(path.c_str(), flags) : -1;
  if (file < 0) return std::nullopt;
  struct stat status {};
  // Asks about the opened descriptor, not the path, so nothing can be swapped in between the check
  // and the reading.
  if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(file);
    return std::nullopt;
  }
  return PlainFile(file, static_cast<uint64_t>(status.st_size));
}

PlainFile::PlainFile(PlainFile&& other) noexcept
    : _descriptor(std::exchange(other._descriptor, -1)), _size(other._size) {}

PlainFile& PlainFile::operator=(PlainFile&& other) noexcept {
  // Without this check, moving a file onto itself would close it.
  if (this != &other) {
    if (_descriptor >= 0) close(_descriptor);
    _descriptor = std::exchange(other._descriptor, -1);
    _size = other._size;
  }
  return *this;
}

PlainFile::~PlainFile() {
  if (_descriptor >= 0) close(_descriptor);
}

size_t PlainFile::Read(std::span<char> buffer) {
  for (;;) {
    const ssize_t got = read(_descriptor, buffer.data(), buffer.size());
    // May be fewer bytes than asked for; 0 means the end, or an empty buffer.
    if (got >= 0) return static_cast<size_t>(got);
    if (errno != EINTR) throw std::system_error(errno, std::generic_category(), "cannot read");
  }
}

size_t PlainFile::ReadAt(uint64_t offset, std::span<char> buffer) const {
  for (;;) {
    // `pread` leaves the file's position alone, so this does not disturb a `Read` in progress.
    const ssize_t got = pread(_descriptor, buffer.data(), buffer.size(), static_cast<off_t>(offset));
    if (got >= 0) return static_cast<size_t>(got);
    if (errno != EINTR) throw std::system_error(errno, std::generic_category(), "cannot read");
  }
}

std::optional<std::string> ReadFile(const std::string& path, Links links, uint64_t maxBytes) {
  std::optional<PlainFile> file = PlainFile::Open(path, links);
  if (!file || file->size() > maxBytes) return std::nullopt;

  // One spare byte shows the end without growing; the system's own files report no size at all.
  std::string bytes(static_cast<size_t>(file->size()) + 1, '\0');
  try {
    for (size_t size = 0;;) {
      // Full means that the file holds more than it reported. From a reported size of 0 the buffer
      // goes from 1 byte to 4098.
      if (size == bytes.size()) bytes.resize(2 * size + 4096);
      const size_t got = file->Read({bytes.data() + size, bytes.size() - size});
      size += got;
      // Checked again while reading, because a file may grow or report too small a size.
      if (size > maxBytes) return std::nullopt;
      if (got == 0) {
        bytes.resize(size);
        return bytes;
      }
    }
  } catch (const std::system_error&) {
    return std::nullopt;
  }
}

NewFile NewFile::Create(const std::string& path) {
  if (!IsWholePath(path)) throw std::system_error(std::make_error_code(std::errc::invalid_argument), path);
  if (const PathKind kind = KindAt(path); kind == PathKind::Folder) {
    // A folder is refused, while anything else in the way is removed. `unlink` takes a link itself
    // and leaves its target alone; ENOENT means that it vanished in the meantime, which is just as
    // good.
    throw std::system_error(std::make_error_code(std::errc::is_a_directory), "cannot write " + path);
  } else if (kind != PathKind::Missing && unlink(path.c_str()) != 0 && errno != ENOENT) {
    ThrowWriteError(path);
  }
  // O_EXCL with O_CREAT opens no link: a link that comes between the removal and the open is refused.
  const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (file < 0) ThrowWriteError(path);
  return {file, path};
}

NewFile::NewFile(NewFile&& other) noexcept
    : _descriptor(std::exchange(other._descriptor, -1)), _path(std::move(other._path)) {}

NewFile& NewFile::operator=(NewFile&& other) noexcept {
  if (this != &other) {
    if (_descriptor >= 0) close(_descriptor);
    _descriptor = std::exchange(other._descriptor, -1);
    _path = std::move(other._path);
  }
  return *this;
}

NewFile::~NewFile() {
  // Errors are lost here. To learn whether the bytes were accepted, call `Close`.
  if (_descriptor >= 0) close(_descriptor);
}

void NewFile::Write(std::string_view bytes) {
  if (_descriptor < 0) throw std::system_error(std::make_error_code(std::errc::bad_file_descriptor), _path);
  WriteAll(_descriptor, bytes, _path);
}

void NewFile::Close(bool toDisk) {
  // Given up before anything can throw, so the destructor does not close the number a second time,
  // and a second `Close` does nothing.
  const int file = std::exchange(_descriptor, -1);
  if (file < 0) return;
  const bool isOnDisk = !toDisk || fsync(file) == 0;
  // `close` may overwrite the reason that `fsync` gave. If both fail, the first is reported.
  const int error = errno;
  if (close(file) != 0 || !isOnDisk) {
    errno = isOnDisk ? errno : error;
    ThrowWriteError(_path);
  }
}

// Empties an existing file before writing, so a failure midway leaves it cut short.
void WriteFile(const std::string& path, std::string_view bytes) { Write(path, bytes, 0, false); }

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
  const std::string temporary = path + ".tmp";
  // A failed call leaves its temporary behind; the next one clears it away here, since O_EXCL
  // refuses an existing name.
  if (KindAt(temporary) != PathKind::Missing) RemoveTree(temporary);
  // O_EXCL with O_CREAT opens no link: a link that comes between the removal and the open is refused.
  Write(temporary, bytes, O_EXCL | O_NOFOLLOW, true);
  // The bytes are on disk before the rename, so the path holds either the old content or all of
  // the new. The temporary lies in the same folder, because a rename cannot cross file systems.
  if (rename(temporary.c_str(), path.c_str()) != 0) ThrowWriteError(path);
}

std::string MakeFolderMovingAside(const std::string& folder) {
  const fs::path own = WithoutTrailingSeparator(folder);
  std::string aside;
  // A link counts as in the way even if it leads to a folder. For a file "data", the result is a
  // folder "data" and the file as "data.aside", whose name is returned; an empty string means that
  // nothing was moved.
  if (const PathKind kind = KindAt(own); kind != PathKind::Missing && kind != PathKind::Folder) {
    aside = own.native() + ".aside";
    // Whatever an earlier call moved aside is lost here.
    RemoveTree(aside);
    fs::rename(own, aside);
  }
  fs::create_directories(own);
  return aside;
}

// `remove_all` does not follow links, and without the separator a link to a folder is removed as a
// link. A missing path is no error.
void RemoveTree(const std::string& path) { fs::remove_all(WithoutTrailingSeparator(path)); }

}  // namespace vostrel
