#include "res/update/update_archive.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include "core/log/log.h"
#include "engine/base/files.h"
#include "engine/base/json.h"
#include "engine/base/scope_exit.h"
#include "res/formats/data_file_name.h"

namespace vostrel {
namespace {

namespace fs = std::filesystem;

constexpr zip_int64_t kMaxEntries = 500'000;
constexpr uint64_t kMaxUnpackedBytes = uint64_t{8} << 30;
constexpr size_t kCopyBufferBytes = 64 << 10;

using Zip = std::unique_ptr<zip_t, decltype([](zip_t* zip) { zip_discard(zip); })>;
using ZipFile = std::unique_ptr<zip_file_t, decltype([](zip_file_t* file) { zip_fclose(file); })>;

struct Entry {
  zip_uint64_t index;
  /// Below the folder that it is unpacked into. A folder's has no file name.
  fs::path path;
  uint64_t size;
};

// Read from the disk as it is needed, so that an archive of any size costs little memory.
Zip Open(const std::string& archiveFile) {
  // Not through a link, and without waiting for a writer if a FIFO stands there.
  const int descriptor = open(archiveFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  if (descriptor < 0) throw std::system_error(errno, std::generic_category(), archiveFile);
  struct stat status {};
  int code = ZIP_ER_OPEN;
  zip_t* zip = fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) ? zip_fdopen(descriptor, 0, &code) : nullptr;
  if (zip) return Zip(zip);
  close(descriptor);
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  ScopeExit finish([&] { zip_error_fini(&error); });
  throw DataError(zip_error_strerror(&error));
}

// Other archivers may separate folders by backslashes, which no name in a package holds.
std::optional<fs::path> SafePath(std::string name) {
  std::ranges::replace(name, '\\', '/');
  if (!IsPackageFileName(name)) return std::nullopt;
  return name;
}

bool IsLink(zip_t* zip, zip_uint64_t index) {
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  zip_file_get_external_attributes(zip, index, 0, &system, &attributes);
  return system == ZIP_OPSYS_UNIX && S_ISLNK(attributes >> 16);
}

// Asked beforehand, because libzip 1.7 leaks memory when it meets a method that it does not know.
bool HasKnownMethods(const zip_stat_t& stat) {
  return (stat.comp_method == ZIP_CM_STORE || stat.comp_method == ZIP_CM_DEFLATE) &&
         (stat.encryption_method == ZIP_EM_NONE || stat.encryption_method == ZIP_EM_TRAD_PKWARE);
}

std::vector<Entry> ListSafeEntries(zip_t* zip) {
  const zip_int64_t count = zip_get_num_entries(zip, 0);
  if (count > kMaxEntries) throw DataError("the archive has too many entries");
  std::vector<Entry> entries;
  uint64_t room = kMaxUnpackedBytes;
  for (zip_int64_t index = 0; index < count; ++index) {
    zip_stat_t stat;
    if (zip_stat_index(zip, index, ZIP_FL_ENC_RAW, &stat) != 0) throw DataError(zip_strerror(zip));
    auto path = SafePath(stat.name);
    if (!path || IsLink(zip, index)) {
      Logger::Warn("Archive entry skipped, a package holds no such file: {0}", stat.name);
      continue;
    }
    if (!HasKnownMethods(stat)) throw DataError(Format("{0}: an unknown compression or encryption", stat.name));
    if (stat.size > room) throw DataError("the archive unpacks to too many bytes");
    room -= stat.size;
    entries.push_back({stat.index, std::move(*path), stat.size});
  }
  return entries;
}

void Extract(zip_t* zip, const Entry& entry, const fs::path& target, std::span<char> buffer) {
  auto damaged = [&](std::string_view problem) { return DataError(Format("{0}: {1}", entry.path.native(), problem)); };

  ZipFile from(zip_fopen_index(zip, entry.index, 0));
  if (!from) throw damaged(zip_strerror(zip));
  NewFile to = NewFile::Create(target);

  uint64_t left = entry.size;
  // libzip compares the CRC in the read that finds the entry's end.
  while (zip_int64_t count = zip_fread(from.get(), buffer.data(), buffer.size())) {
    if (count < 0) throw damaged(zip_file_strerror(from.get()));
    if (std::cmp_greater(count, left)) throw damaged("longer than its recorded size");
    left -= count;
    to.Write({buffer.data(), static_cast<size_t>(count)});
  }
  if (left > 0) throw damaged("shorter than its recorded size");
  to.Close();
}

}  // namespace

size_t UnpackArchive(const std::string& archiveFile, const std::string& password, const std::string& folder) {
  Zip zip = Open(archiveFile);
  zip_set_default_password(zip.get(), password.c_str());
  std::vector<char> buffer(kCopyBufferBytes);
  fs::create_directories(folder);
  size_t files = 0;
  for (const Entry& entry : ListSafeEntries(zip.get())) {
    const fs::path target = folder / entry.path;
    fs::create_directories(target.parent_path());
    if (!entry.path.has_filename()) continue;
    Logger::Dbg("Write file-->dir:{0}, name:{1} size = {2}, lenght = {3}", folder, entry.path.native(), entry.size,
                entry.size);
    Extract(zip.get(), entry, target, buffer);
    ++files;
  }
  return files;
}

}  // namespace vostrel
