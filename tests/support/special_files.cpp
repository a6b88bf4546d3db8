/*
 * Makes file system entries that are not regular files, and checks that a folder meant to stay out
 * of reach is unchanged.
 */
#include "support/special_files.h"

#include <filesystem>
#include <iterator>

#include <gmock/gmock.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "engine/base/files.h"

namespace vostrel {

void MakeFifo(const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0) << path; }

void MakeSocket(const std::string& path) {
  const int server = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Strictly less, to leave room for the closing zero, which the zeroed struct already holds.
  ASSERT_LT(path.size(), sizeof address.sun_path) << path;
  path.copy(address.sun_path, sizeof address.sun_path - 1);
  const bool isBound = bind(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  // Closing leaves the socket's entry in the file system.
  close(server);
  ASSERT_TRUE(isBound) << path;
}

void Outside::ExpectUntouched() const {
  namespace fs = std::filesystem;
  EXPECT_EQ(ReadFile(secret), "kept");
  // Catches a file added beside the secret, which reading the secret alone would miss.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder / "outside"), fs::directory_iterator()), 1);
}

}  // namespace vostrel
