#include "engine/host/storage_folders.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/assets/builtin.h"
#include "engine/base/engine_log.h"
#include "engine/base/format.h"
#include "engine/base/immortal.h"
#include "engine/io/preferences.h"

namespace vostrel {
namespace {

struct Folders {
  std::string package;
  std::string data;
};

/// The open lock file of the folder that this process holds. The kernel lets go of the lock with the process.
struct HeldFolder {
  std::string folder;
  int descriptor = -1;
};

/// Opens the lock file without following a link and without waiting on a FIFO, and creates it when it is missing. A
/// lock file that a killed client left is an ordinary file, which the next start takes over. -1 when the folder may
/// not be written, which stops no start.
int OpenLockFile(const std::string& path) {
  constexpr int kSafely = O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK;
  int file = open(path.c_str(), O_RDWR | O_CREAT | kSafely, 0644);
  // A lock needs no write, so a lock file that may only be read serves as well.
  if (file < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) file = open(path.c_str(), O_RDONLY | kSafely);
  if (file < 0 && (errno == EACCES || errno == EROFS || errno == EPERM || errno == ENOENT)) {
    EngineLog::Warning(Format("{0} cannot be made ({1}); a second client on the folder would not be stopped", path,
                              std::strerror(errno)));
    return -1;
  }
  if (file < 0) {
    if (errno == ELOOP) throw std::runtime_error(Format("{0} is a symbolic link; remove it to start", path));
    throw std::runtime_error(Format("{0} cannot be opened: {1}", path, std::strerror(errno)));
  }
  struct stat status {};
  if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(file);
    throw std::runtime_error(Format("{0} is not a plain file; remove it to start", path));
  }
  return file;
}

std::string WithoutClosingSlash(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

}  // namespace

void StorageFolders::Set(std::string packageFolder, std::string dataFolder) {
  Immortal<Folders>() = {WithoutClosingSlash(std::move(packageFolder)), WithoutClosingSlash(std::move(dataFolder))};
  Builtin::SetFolder(package() + "/builtin");
  Preferences::SetFile(data() + "/preferences.json");
}

const std::string& StorageFolders::package() { return Immortal<Folders>().package; }

const std::string& StorageFolders::data() { return Immortal<Folders>().data; }

void StorageFolders::Hold(const std::string& dataFolder) {
  auto& hold = Immortal<HeldFolder>();
  const std::string folder = WithoutClosingSlash(dataFolder);
  // A start in the same process, as a test makes, already has it: a second lock of its own would refuse it.
  if (hold.descriptor >= 0 && hold.folder == folder) return;
  const std::string path = folder + "/" + kLockFileName;
  const int file = OpenLockFile(path);
  if (file < 0) return;
  if (flock(file, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    if (error == EWOULDBLOCK) {
      close(file);
      throw std::runtime_error(Format("the data folder {0} is in use by another client", folder));
    }
    // A file system without locks should not keep the game from starting.
    EngineLog::Warning(Format("The data folder {0} cannot be locked ({1}); a second client on it would not be stopped",
                              folder, std::strerror(error)));
  }
  if (hold.descriptor >= 0) close(hold.descriptor);
  hold = {folder, file};
}

}  // namespace vostrel
