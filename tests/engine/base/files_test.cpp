/*
 * Checks the file functions against real folders, links, pipes and sockets. `Outside` stands for
 * files beyond the working folder that links point to, and `ExpectUntouched` closes the tests that
 * use it, to show that no write or removal went through a link. Reads report failure as an empty
 * optional, while failed writes throw.
 */
#include "engine/base/files.h"

#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/folders.h"
#include "support/special_files.h"

namespace vostrel {
namespace {

namespace fs = std::filesystem;

TEST(Files, TellMissingFromEmpty) {
  const TempFolder folder;
  // Also shows that missing parent folders are created, since `a/b` does not exist yet.
  WriteFileAtomically(folder / "a/b/empty", "");
  EXPECT_EQ(ReadFile(folder / "a/b/empty"), "");
  EXPECT_EQ(ReadFile(folder / "a/b/missing"), std::nullopt);
  EXPECT_EQ(ReadFile(folder / "a/b"), std::nullopt);
  EXPECT_THROW(WriteFile(folder / "a/b", "x"), std::system_error);
}

TEST(Files, TellWhatStandsAtAPathAndOpenOnlyPlainFiles) {
  const Outside outside;
  const TempFolder folder;
  folder.Write("file", "bytes");
  fs::create_directory(folder / "folder");
  fs::create_symlink(outside.secret, folder / "link");
  fs::create_symlink(folder / "gone", folder / "dangling");
  fs::create_symlink(folder / "self", folder / "self");
  ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0644), 0);
  MakeSocket(folder / "socket");

  struct Case {
    std::string name;
    PathKind kind;
    std::optional<std::string> followed, refused;
  };
  // `followed` is the result of a plain read, `refused` that of a read which does not follow
  // links. A trailing slash does not hide that a link stands there. The last name contains a NUL
  // and must not be cut down to `file`, which exists.
  for (const auto& [name, kind, followed, refused] : {
           Case{"file", PathKind::File, "bytes", "bytes"},
           Case{"folder", PathKind::Folder, std::nullopt, std::nullopt},
           Case{"folder/", PathKind::Folder, std::nullopt, std::nullopt},
           Case{"link", PathKind::Link, "kept", std::nullopt},
           Case{"link/", PathKind::Link, std::nullopt, std::nullopt},
           Case{"dangling", PathKind::Link, std::nullopt, std::nullopt},
           Case{"self", PathKind::Link, std::nullopt, std::nullopt},
           Case{"fifo", PathKind::Other, std::nullopt, std::nullopt},  // would block for ever if opened blind
           Case{"socket", PathKind::Other, std::nullopt, std::nullopt},
           Case{"missing", PathKind::Missing, std::nullopt, std::nullopt},
           Case{std::string("file\0x", 6), PathKind::Missing, std::nullopt, std::nullopt},
       }) {
    EXPECT_EQ(KindAt(folder / name), kind) << name;
    EXPECT_EQ(ReadFile(folder / name), followed) << name;
    EXPECT_EQ(ReadFile(folder / name, Links::Refuse), refused) << name;
  }
  EXPECT_EQ(KindAt("/dev/null"), PathKind::Other);
  // This file opens, and its first page is not mapped, so its first read fails.
  EXPECT_EQ(ReadFile("/proc/self/mem"), std::nullopt);
  // This device never comes to an end, so reading it blindly would not finish.
  EXPECT_EQ(ReadFile("/dev/zero", Links::Refuse, 16), std::nullopt);
  outside.ExpectUntouched();
}

TEST(Files, ReadInBoundedPiecesAndRefuseWhatIsTooLarge) {
  const TempFolder folder;
  const std::string sparse = folder / "sparse";
  {
    // A hundred gibibytes that take no room on the disk.
    const int file = open(sparse.c_str(), O_WRONLY | O_CREAT, 0644);
    // The cast comes before the shift because 100 << 30 does not fit an int.
    ASSERT_EQ(ftruncate(file, off_t{100} << 30), 0);
    close(file);
  }
  // The limit of one mebibyte has to refuse the file without reading it into memory first.
  EXPECT_EQ(ReadFile(sparse, Links::Refuse, 1 << 20), std::nullopt);
  std::optional<PlainFile> file = PlainFile::Open(sparse, Links::Refuse);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->size(), uint64_t{100} << 30);
  char piece[4096];
  EXPECT_EQ(file->Read(piece), sizeof piece);
  EXPECT_EQ(piece[0], '\0');
  {
    const int writer = open(sparse.c_str(), O_WRONLY);
    ASSERT_EQ(pwrite(writer, "end", 3, (off_t{100} << 30) - 3), 3);
    close(writer);
  }
  // Two bytes before the end just two can be read, the last two of "end"; at the end itself the
  // answer is 0. The bytes were written after `file` was opened and are still seen.
  EXPECT_EQ(file->ReadAt((uint64_t{100} << 30) - 2, piece), 2u);
  EXPECT_EQ(std::string_view(piece, 2), "nd");
  EXPECT_EQ(file->ReadAt(uint64_t{100} << 30, piece), 0u);
  // Where a plain read goes on is not moved.
  EXPECT_EQ(file->Read(piece), sizeof piece);
  EXPECT_EQ(piece[0], '\0');

  folder.Write("small", "12345");
  // The limit is inclusive: five bytes pass with 5 and fail with 4.
  EXPECT_EQ(ReadFile(folder / "small", Links::Refuse, 5), "12345");
  EXPECT_EQ(ReadFile(folder / "small", Links::Refuse, 4), std::nullopt);
}

TEST(Files, WriteAtomicallyNeverThroughALink) {
  const Outside outside;
  const TempFolder folder;
  for (const std::string name : {"a", "b", "c"}) {
    const std::string path = folder / name;
    // Each name meets another obstacle: a link at the temporary name, a link at the target, and a
    // pipe at the temporary name, which could block a writer that opens it. Afterwards a plain
    // file must stand at the target and nothing at the temporary name.
    if (name == "a") fs::create_symlink(outside.secret, path + ".tmp");
    if (name == "b") fs::create_symlink(outside.secret, path);
    if (name == "c") {
      ASSERT_EQ(mkfifo((path + ".tmp").c_str(), 0644), 0);
    }
    WriteFileAtomically(path, "new");
    EXPECT_EQ(KindAt(path), PathKind::File) << name;
    EXPECT_EQ(ReadFile(path), "new") << name;
    EXPECT_EQ(KindAt(path + ".tmp"), PathKind::Missing) << name;
  }
  fs::create_directories(folder / "taken/inner");
  // A folder with something in it cannot be replaced by a file, and the failed attempt must leave
  // its content alone.
  EXPECT_THROW(WriteFileAtomically(folder / "taken", "x"), std::system_error);
  EXPECT_EQ(KindAt(folder / "taken/inner"), PathKind::Folder);
  outside.ExpectUntouched();
}

TEST(Files, WriteANewFileInPiecesNeverThroughALink) {
  const Outside outside;
  const TempFolder folder;
  ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0644), 0);
  MakeSocket(folder / "socket");
  fs::create_symlink(outside.secret, folder / "link");
  fs::create_directory_symlink(outside.folder / "outside", folder / "folderLink");
  fs::create_symlink("self", folder / "self");
  // Longer than the new content, so leftover bytes would show if the old file were merely
  // overwritten from its start.
  folder.Write("old", "older and longer");
  for (const std::string name : {"fifo", "socket", "link", "folderLink", "self", "old", "missing"}) {
    NewFile file = NewFile::Create(folder / name);
    file.Write("new ");
    file.Write("bytes");
    file.Close(true);
    EXPECT_EQ(KindAt(folder / name), PathKind::File) << name;
    EXPECT_EQ(ReadFile(folder / name, Links::Refuse), "new bytes") << name;
  }
  fs::create_directories(folder / "taken/inner");
  EXPECT_THROW(NewFile::Create(folder / "taken"), std::system_error);
  // Unlike the atomic write, creating a new file does not make the missing parent folder.
  EXPECT_THROW(NewFile::Create(folder / "none/file"), std::system_error);
  EXPECT_EQ(KindAt(folder / "taken/inner"), PathKind::Folder);
  outside.ExpectUntouched();
}

TEST(Files, MoveAsideAndRemoveLinksThemselves) {
  const Outside outside;
  const TempFolder folder;
  for (const std::string name : {"toOutside/", "toGone", "toSelf/", "plain"}) {
    const std::string path = folder / name;
    if (name == "toOutside/") fs::create_directory_symlink(outside.folder / "outside", folder / "toOutside");
    if (name == "toGone") fs::create_symlink(folder / "unmounted", path);
    if (name == "toSelf/") fs::create_symlink("toSelf", folder / "toSelf");
    if (name == "plain") folder.Write(name, "file");
    // Returns where the previous entry went. Removing that path must delete the link and not the
    // folder it leads to, even for names given with a trailing slash, which the system would
    // otherwise follow.
    const std::string aside = MakeFolderMovingAside(path);
    EXPECT_FALSE(aside.empty()) << name;
    EXPECT_EQ(KindAt(path), PathKind::Folder) << name;
    RemoveTree(aside);
    EXPECT_EQ(KindAt(aside), PathKind::Missing) << name;
  }
  // The loop has turned `plain` into a folder already, so nothing is moved and the answer is
  // empty.
  EXPECT_EQ(MakeFolderMovingAside(folder / "plain"), "");

  fs::create_directories(folder / "tree/inner");
  fs::create_directory_symlink(outside.folder / "outside", folder / "tree/inner/out");
  fs::create_directory_symlink(outside.folder / "outside", folder / "top");
  RemoveTree(folder / "tree/");
  // The slash would normally lead into the linked folder; here the link goes and its target stays.
  RemoveTree(folder / "top/");
  EXPECT_EQ(KindAt(folder / "tree"), PathKind::Missing);
  EXPECT_EQ(KindAt(folder / "top"), PathKind::Missing);
  outside.ExpectUntouched();
}

}  // namespace
}  // namespace vostrel
