#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vostrel {

/// What stands at a path; a symbolic link counts as itself, whatever it leads to.
enum class PathKind : uint8_t { Missing, File, Folder, Link, Other };
PathKind KindAt(const std::string& path);

/// Whether a symbolic link at the last step of a path is opened through. In the client's own data folder a link is
/// damage, never a way to reach another file.
enum class Links : uint8_t { Follow, Refuse };

constexpr uint64_t kAnySize = std::numeric_limits<uint64_t>::max();

/// The path, normalised, without a closing "/", which would have the system follow a link at its last step.
std::string WithoutTrailingSeparator(const std::string& path);

/// Whether the path names a plain file.
bool FileExists(const std::string& path);

/// A plain file open for reading in pieces of the caller's size. Opening never blocks, whatever stands at the path: a
/// FIFO, a socket or a device is not opened as a file.
class PlainFile {
 public:
  /// Nothing unless a plain file stands at the path.
  static std::optional<PlainFile> Open(const std::string& path, Links links = Links::Follow);

  PlainFile(PlainFile&& other) noexcept;
  PlainFile& operator=(PlainFile&& other) noexcept;
  PlainFile(const PlainFile&) = delete;
  PlainFile& operator=(const PlainFile&) = delete;
  ~PlainFile();

  /// The size when it was opened.
  uint64_t size() const { return _size; }
  /// Fills the front of `buffer` and says how much of it; 0 at the end. Throws `std::system_error` when a read fails.
  size_t Read(std::span<char> buffer);
  /// As `Read`, but from `offset` on, and without moving where `Read` goes on: any number of threads may read at once.
  size_t ReadAt(uint64_t offset, std::span<char> buffer) const;

 private:
  PlainFile(int descriptor, uint64_t size) : _descriptor(descriptor), _size(size) {}

  int _descriptor;
  uint64_t _size;
};

/// A new plain file written in pieces. It makes no folders. Whatever stood at its name, a link or a FIFO included, is
/// removed first and never written through; a folder there is not, and fails the opening.
class NewFile {
 public:
  /// Throws `std::system_error`, which names the path.
  static NewFile Create(const std::string& path);

  NewFile(NewFile&& other) noexcept;
  NewFile& operator=(NewFile&& other) noexcept;
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;
  ~NewFile();

  /// Throws `std::system_error` when the bytes cannot be written, as on a full disk.
  void Write(std::string_view bytes);
  /// Closes it, when `toDisk` once all of it is on the disk. Throws `std::system_error`.
  void Close(bool toDisk = false);

 private:
  NewFile(int descriptor, std::string path) : _descriptor(descriptor), _path(std::move(path)) {}

  int _descriptor;
  std::string _path;
};

/// All of a plain file, or nothing when it does not open, is larger than `maxBytes`, or a read fails.
std::optional<std::string> ReadFile(const std::string& path, Links links = Links::Follow, uint64_t maxBytes = kAnySize);

/// Makes the folders on the way. Throws `std::system_error`, which names the path.
void WriteFile(const std::string& path, std::string_view bytes);

/// As `WriteFile`, but a kill or a power cut at any moment leaves the old content or the new. The temporary file
/// beside it is always a new one: whatever stood at its name, a link included, is removed first, never written
/// through. A link at the path itself is replaced, not followed.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

/// Makes the folder and those on the way. Something other than a folder in its place, a symbolic link included
/// whatever it leads to, is first renamed to "<folder>.aside", which replaces an older one; returns that name then,
/// and otherwise the empty text. Throws `std::filesystem::filesystem_error`.
std::string MakeFolderMovingAside(const std::string& folder);

/// Removes what stands at the path and, for a folder, all it holds, never following a link: a link is removed itself,
/// a trailing "/" included. Throws `std::filesystem::filesystem_error`.
void RemoveTree(const std::string& path);

}  // namespace vostrel
