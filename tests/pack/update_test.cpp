/*
 * Builds packages that differ in a few files and makes updates from pairs of them, once through
 * the command line and otherwise by calling PackUpdate. Every update goes into the same folder,
 * where res_list.json gathers the entries, so the order of calls within a test matters. The checks
 * read that list back and, for one archive, unpack it with the common unzip tool.
 */
#include "pack/update.h"

#include <cstdlib>

#include <gmock/gmock.h>

#include "core/text/string_utility.h"
#include "engine/base/files.h"
#include "engine/base/format.h"
#include "pack/build.h"
#include "pack/package.h"
#include "res/formats/data_file_name.h"
#include "res/formats/update_list.h"
#include "support/folders.h"
#include "support/shell.h"

namespace vostrel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

struct PackUpdateTest : testing::Test {
  // All builds of a test share the folder src, so what one writes there, such as env.json, is
  // still there for the next. The packages do not mix, since each code has its own folder.
  // same.txt is equal in all of them and gives an update something to leave out.
  std::string Build(int code, std::string_view mainScript) {
    folder.Write("src/builtin/VersionTag.txt",
                 Format(R"({{"version": 7, "resVersion": {0}, "versionFlag": 2}})", code));
    folder.Write("src/data/same.txt", "same");
    folder.Write("src/data/main.lua", mainScript);
    std::string package = folder / Format("package{0}", code);
    BuildPackage(folder / "src", package);
    return package;
  }
  std::vector<ResListInfo> List() const { return ReadUpdateList(*ReadFile(updates + "/res_list.json")); }

  TempFolder folder;
  // Built from `folder`, so it has to be declared after it: members are initialised in the order
  // of their declaration.
  const std::string updates = folder / "updates";
};

TEST_F(PackUpdateTest, AnyZipToolFindsOnlyTheChangedDataFilesUnderThePassword) {
  const std::string older = Build(2, "old");
  const std::string newer = Build(3, "new");
  const Outcome outcome =
      RunShell(Format("'{0}/bin/vostrel-pack' update {1} {2} {3}", BuildFolder(), older, newer, updates));
  ASSERT_EQ(outcome.status, 0);

  const ResListInfo entry = List().at(0);
  EXPECT_EQ(outcome.output,
            Format("vostrel-pack: changed: {0}\nvostrel-pack: entered in {1}/res_list.json: res_7_3.zip, "
                   "version 7, resCode 3, resFlag 2, fileSize {2}, fileSha256 {3}\n",
                   DataFileName("bin", "main"), updates, entry.fileSize, entry.fileSha256));
  const std::string archive = updates + "/" + entry.resName;
  EXPECT_EQ(ToString(entry), "version:7, resVersion:3, isDebug:True, isForce:False");
  EXPECT_EQ(entry.fileSize, std::ssize(*ReadFile(archive)));
  EXPECT_EQ(entry.fileSha256, StringUtility::CalculateStringSHA256(*ReadFile(archive)));
  // With -t unzip just tests the archive, so nothing is written to disk. A failure here shows that
  // the password is needed.
  EXPECT_NE(RunShell(Format("unzip -qqt -P wrong {0}", archive)).status, 0);
  ASSERT_EQ(RunShell(Format("unzip -q -P {0} {1} -d {2}", ArchivePassword(entry), archive, folder / "out")).status, 0);
  const auto files = ListTree(folder / "out");
  // One file and no more: same.txt did not change. VersionTag.txt did, from resVersion 2 to 3, but
  // it is a built-in file and stays out.
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].Read(), ReadFile(newer + "/" + DataFileName("bin", "main")));
}

TEST_F(PackUpdateTest, FilesThatClientsCouldNotReadTakeAForcedUpdate) {
  const std::string older = Build(2, "old");
  for (const char* settings :
       {R"({"ABEncryptKey": "0123456789abcdef"})", R"({"ABFileOffset": 9})", R"({"TextFileRTRD": "other"})"}) {
    // The file is written whole, so in each round exactly one setting differs from the older
    // package, which was built without it.
    folder.Write("src/builtin/Internal/Env/env.json", settings);
    const std::string newer = Build(3, "new");
    EXPECT_THAT([&] { PackUpdate(older, newer, updates); }, ThrowsMessage<PackError>(HasSubstr("forced"))) << settings;
    EXPECT_NO_THROW(PackUpdate(older, newer, updates, true));
  }
}

TEST_F(PackUpdateTest, TheListStaysInOrderWithOneEntryForEachCode) {
  // Elements of a braced list are evaluated from left to right, which matters because the builds
  // share src. Index 0 holds code 2 and index 3 holds code 5. The last two have the same script,
  // so there is no data file to send between them.
  const std::string packages[] = {Build(2, "a"), Build(3, "b"), Build(4, "c"), Build(5, "c")};
  PackUpdate(packages[1], packages[2], updates);
  // Code 3 is entered after code 4 and then once more, to show that the list is sorted and that a
  // repeated code replaces its entry.
  PackUpdate(packages[0], packages[1], updates);
  PackUpdate(packages[0], packages[1], updates);
  EXPECT_THAT([&] { PackUpdate(packages[1], packages[0], updates); }, ThrowsMessage<PackError>(HasSubstr("not above")));
  EXPECT_THAT([&] { PackUpdate(packages[2], packages[3], updates); }, ThrowsMessage<PackError>(HasSubstr("changed")));
  // The same pair was refused just before for want of a change. Forced, it is accepted and gives
  // the entry (5, true).
  PackUpdate(packages[2], packages[3], updates, true);

  std::vector<std::pair<int, bool>> entries;
  for (const ResListInfo& entry : List()) entries.emplace_back(entry.resCode, entry.IsForceVersion());
  EXPECT_THAT(entries, ElementsAre(std::pair(3, false), std::pair(4, false), std::pair(5, true)));

  folder.Write("updates/res_list.json", "damaged");
  EXPECT_THROW(PackUpdate(packages[0], packages[1], updates), PackError);
  // A list that cannot be read is left as it was and not replaced by a fresh one, which would lose
  // the earlier entries.
  EXPECT_EQ(ReadFile(updates + "/res_list.json"), "damaged");
}

}  // namespace
}  // namespace vostrel
