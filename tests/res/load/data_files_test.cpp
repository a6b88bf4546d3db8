/*
 * Checks how text files are found and read by key: the cached copy first, then the package's, and
 * built-in resources by a name without its extension. Tests place files with TestPackage, ask
 * ResHelper or ResMgr for a TextOperation and compare its result and the captured log. Taking the
 * result gives the operation back to its pool, so whatever else is wanted from it must be read
 * before.
 */
#include <filesystem>

#include <gmock/gmock.h>
#include <sys/stat.h>

#include "core/env/env.h"
#include "core/text/file_utility.h"
#include "engine/base/delegate.h"
#include "engine/base/files.h"
#include "engine/base/format.h"
#include "res/load/res_deps_locater.h"
#include "res/load/res_mgr.h"
#include "res/update/res_helper.h"
#include "support/log_capture.h"
#include "support/test_package.h"

namespace vostrel {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

std::optional<std::string> Read(std::string_view path, std::string_view name) {
  return ResHelper::LoadTextBytes(path, name).GetBytes();
}

class DataFiles : public testing::Test {
 protected:
  TestPackage package;
  LogCapture log;
};

TEST(Scramble, MixesWholeGroupsOfThreeAndLeavesTheRest) {
  // Two groups of three and one byte left over: 01 02 04 becomes 03 06 07, where 03 joins the bits
  // of the first two, 06 those of the last two and 07 those of all three.
  std::string stored = "\x01\x02\x04\x10\x20\x40\x7F";
  FileUtility::DecodeBuffer(stored);
  EXPECT_EQ(stored, "\x03\x06\x07\x30\x60\x70\x7F");

  std::string plain;
  // `plain` grows after `size` has been raised, so it holds exactly `size` bytes in each round.
  // Below three there is no whole group to change; from three on, the first group 37, 74, 111 must
  // come out different.
  for (int size = 0; size < 200; ++size, plain += static_cast<char>(size * 37)) {
    std::string bytes = plain;
    FileUtility::EncodeBuffer(bytes);
    EXPECT_EQ(bytes == plain, size < 3) << size;
    FileUtility::DecodeBuffer(bytes);
    EXPECT_EQ(bytes, plain) << size;
  }
}

TEST_F(DataFiles, KeysAreNotNormalised) {
  package.SetData("Cfg/Hero", "one slash");
  package.SetData("Cfg//Hero", "two slashes");
  package.SetData("Cfg/Hero.txt.txt", "suffixed");
  EXPECT_EQ(Read("", "Cfg/Hero"), "one slash");
  EXPECT_EQ(Read("Cfg", "Hero"), "one slash");
  // Path and name are joined by a slash with no look at one already there, so this asks for
  // Cfg//Hero, which is another key.
  EXPECT_EQ(Read("Cfg/", "Hero"), "two slashes");
  EXPECT_EQ(Read("", "Cfg/Hero.txt.txt"), "suffixed");
  // The suffix goes wherever it occurs, not just once at the end: Cfg.txt/Hero.txt.txt becomes
  // Cfg/Hero.
  EXPECT_EQ(ResHelper::LoadTextBytesBySuffix("", "Cfg.txt/Hero.txt.txt", ".txt").GetBytes(), "one slash");
}

TEST_F(DataFiles, MissingAndEmptyFilesDiffer) {
  package.SetData("empty", "");
  EXPECT_EQ(ResHelper::LoadTextBytes("", "empty").GetText(), "");
  EXPECT_EQ(ResHelper::LoadTextBytes("", "missing").GetText(), std::nullopt);
  EXPECT_THAT(log.lines(), IsEmpty());
}

TEST_F(DataFiles, TextIsValidUtf8AndBytesAreAsStored) {
  package.SetData("text", "中\xFF");
  EXPECT_EQ(Read("", "text"), "中\xFF");
  EXPECT_EQ(ResHelper::LoadTextBytes("", "text").GetText(), "中\uFFFD");
}

TEST_F(DataFiles, TheCacheComesFirstAndTheFirstChoiceHolds) {
  package.SetData("updated", "packaged");
  const std::string cached = package.SetCachedData("updated", "cached");
  package.SetData("late", "packaged");
  EXPECT_EQ(Read("", "updated"), "cached");
  EXPECT_EQ(Read("", "late"), "packaged");

  package.SetCachedData("late", "cached");
  // Both keys have been read once, so their source is settled: a cached copy that appears now goes
  // unnoticed, and one that vanishes is not replaced by the package's.
  std::filesystem::remove(cached);
  EXPECT_EQ(Read("", "late"), "packaged");
  EXPECT_EQ(Read("", "updated"), std::nullopt);
  EXPECT_THAT(log.errors(), ElementsAre(HasSubstr("[TextOperationByte] Message:"),
                                        HasSubstr("[TextOperationByte] Couldn't Read the path:" + cached)));
}

// Each row: what stands at the cached copy's place. None of it is read: the package's copy is.
TEST_F(DataFiles, ACachedCopyThatIsNoPlainFileIsPassedOver) {
  const TempFolder outside;
  const std::string secret = outside.Write("secret", "outside");
  // A FIFO opened for reading normally waits for a writer, so a reader that just opened what it
  // found would hang on that row.
  const std::pair<const char*, Delegate<void(const std::string&)>> cases[] = {
      // This file opens, and its first page is not mapped.
      {"a link to a file that fails its reads",
       [](const std::string& at) { fs::create_symlink("/proc/self/mem", at); }},
      {"a link to a file outside", [&](const std::string& at) { fs::create_symlink(secret, at); }},
      {"a FIFO", [](const std::string& at) { ASSERT_EQ(mkfifo(at.c_str(), 0644), 0); }},
      {"a folder", [](const std::string& at) { fs::create_directories(at + "/inner"); }},
  };
  for (int row = 0; const auto& [damage, make] : cases) {
    // A new key for each row, since the first choice made for a key would hold for the rows after
    // it.
    const std::string key = Format("kept{0}", row++);
    package.SetData(key, "packaged");
    const std::string cached = package.SetCachedData(key, "");
    fs::remove(cached);
    make(cached);
    EXPECT_EQ(Read("", key), "packaged") << damage;
    EXPECT_FALSE(ResDepsLocater::IsDynamicAsset(key)) << damage;
  }
  EXPECT_THAT(log.errors(), IsEmpty());
  EXPECT_EQ(ReadFile(secret), "outside");
}

TEST_F(DataFiles, PathsOutsideTheTreeDoNotOpen) {
  const std::string outside = package.SetScrambled("../secret", "secret");
  package.SetScrambled("sub/other", "");
  package.SetScrambled("inside", "inside");
  // The last path goes into sub, back out and one level further up, so it ends beside the tree
  // though it starts inside.
  for (const std::string& path : {outside, std::string("../secret"), std::string("sub/./../../secret")}) {
    log.Clear();
    EXPECT_EQ(ResMgr::LoadTextBytes("", path, true).GetBytes(), std::nullopt) << path;
    EXPECT_EQ(log.Count("LoadAsset[" + path + "] Execute return false?"), 1);
    EXPECT_EQ(ResDepsLocater::GetAssetPath(path), "");
  }
  EXPECT_EQ(ResMgr::LoadTextBytes("sub", outside, true).GetBytes(), std::nullopt);
  EXPECT_EQ(ResMgr::LoadResourcesTextBytes("..", "inside", true).GetBytes(), std::nullopt);
  // Leaving the tree is what is refused, not the dots: sub/../inside is still within it.
  EXPECT_EQ(ResMgr::LoadTextBytes("sub", "../inside", true).GetBytes(), "inside");
}

TEST_F(DataFiles, BuiltinResourcesGoWithoutTheirExtensionAndYieldToTheCache) {
  package.SetScrambled("builtin/VersionTag.txt", "{version}");
  package.SetBuiltin("Notes/plain.ini", "plain");
  package.SetBuiltin("Notes/updated.txt", "built in");
  WriteFile(Env::Path::dataPath() + "Notes/updated.txt", "cached");
  EXPECT_EQ(ResMgr::LoadResourcesTextBytes("", "VersionTag.txt", true).GetText(), "{version}");
  // The request for plain.txt finds plain.ini, since its extension is dropped and the stored one
  // does not matter.
  EXPECT_EQ(ResMgr::LoadResourcesTextBytes("Notes", "plain.txt", false).GetText(), "plain");
  EXPECT_EQ(ResMgr::LoadResourcesTextBytes("Notes", "updated.txt", false).GetText(), "cached");
  EXPECT_EQ(ResMgr::LoadResourcesTextBytes("Notes", "none.txt", true).GetText(), std::nullopt);
  EXPECT_EQ(log.Count("[ResourcesTextOperationByte] Couldn't Read the path:Notes/none"), 1);
}

TEST_F(DataFiles, RequestsPassTheRelocationHook) {
  package.SetScrambled("en/tips", "english");
  ResMgr::SetResRelocateHook([](std::string_view path, std::string_view, std::string& rtPath, std::string&) {
    if (path == "cn") rtPath = "en";
  });
  TextOperation& op = ResMgr::LoadTextBytes("cn", "tips", true);
  // The parameters keep the path as asked for, while the text comes from en/tips. They are read
  // before GetText, which gives the operation back.
  EXPECT_EQ(op.resLoadParam().ToString(), "Asset:cn/tips");
  EXPECT_EQ(op.GetText(), "english");
}

TEST_F(DataFiles, TakingTheResultReturnsTheOperationToItsPool) {
  package.SetData("first", "first");
  TextOperation& first = ResHelper::LoadTextBytes("", "first");
  // Follows the loan and not the memory: it empties when the operation goes back to the pool,
  // though the same object is lent again below.
  const Weak<TextOperation> handle = &first;
  EXPECT_TRUE(first.IsDone());
  EXPECT_EQ(Read("", "missing"), std::nullopt);
  EXPECT_EQ(first.GetBytes(), "first");
  EXPECT_FALSE(handle);

  TextOperation& second = ResHelper::LoadTextBytes("", "missing");
  // The operation given back last is lent first, and none of its old bytes may show in the new
  // result.
  EXPECT_EQ(&second, &first);
  EXPECT_EQ(second.GetBytes(), std::nullopt);
}

}  // namespace
}  // namespace vostrel
