// Each launch of the client is a process of its own, forked from a test that has itself used no service.

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/env/env.h"
#include "core/log/log_hook.h"
#include "core/scene/routine_utility.h"
#include "core/text/file_utility.h"
#include "core/text/string_utility.h"
#include "engine/assets/bundle_file.h"
#include "engine/assets/sprite.h"
#include "engine/base/files.h"
#include "engine/host/storage_folders.h"
#include "res/load/res_mgr.h"
#include "res/update/res_helper.h"
#include "res/update/res_monitor.h"
#include "res/update/update_staging.h"
#include "support/dev_server.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/shell.h"
#include "support/special_files.h"
#include "support/test_bundles.h"
#include "support/trickling_server.h"

namespace vostrel {
namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::Pair;

using Files = std::map<std::string, std::string>;

/// A link or a special file is named, never followed or opened.
Files ReadTree(const std::string& folder) {
  Files files;
  // A folder that does not exist reads as an empty map, so a test that expects IsEmpty also passes
  // where the client removed the folder itself.
  if (!fs::exists(folder)) return files;
  for (const auto& item : fs::recursive_directory_iterator(folder)) {
    // Keys are relative to the folder, such as "bin/a". Folders get no key of their own, so an
    // empty one does not show in a comparison.
    const std::string name = item.path().lexically_relative(folder);
    // The link test has to come first, because is_regular_file() and is_directory() look through a
    // link at its target. The iterator does not descend into linked folders either.
    if (item.is_symlink()) {
      files[name] = "link to " + fs::read_symlink(item.path()).native();
    } else if (item.is_regular_file()) {
      files[name] = ReadFile(item.path()).value_or("?");
    } else if (!item.is_directory()) {
      files[name] = "special";
    }
  }
  return files;
}

/// A file that takes no room on the disk, however large.
void MakeSparse(const std::string& path, uintmax_t size) {
  // resize_file needs a file that exists, so an empty one is made first. The part added by the
  // resize is a hole that reads as zeros.
  WriteFile(path, "");
  fs::resize_file(path, size);
}

// The search goes on behind the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty, as an empty string matches at every position. Callers
// that patch archives pass two strings of equal length, because the offsets and name lengths
// recorded in a zip would no longer agree with its bytes otherwise.
std::string Replaced(std::string text, std::string_view from, std::string_view to) {
  for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
    text.replace(at, from.size(), to);
  return text;
}

// The usual body of a launch. It pumps frames until the handle of the update routine turns false,
// then prints the last state and code in one line. Most tests match that line, since the log is
// what a launch hands back to them. If the frames run out first, the line is still printed, after
// an error.
void RunUpdate() {
  const RoutineHandle update = RoutineUtility::RunRoutine(ResHelper::InitRes());
  if (!RunFramesUntil([&] { return !update; })) Log::Err("the update did not end");
  Log::Info("ended in {0} with code {1}.", ResMonitor::Instance().resUpdateState(), ResMonitor::Instance().resCode());
}

// Plays both ends of an update: `server` holds what is published, and `folder` holds the installed
// package, the client's data and the log of the last launch. The client runs in forked children,
// so a test influences it through these files and the body it passes, and learns of it through the
// files and the exit status. The usual order is Publish, Launch, then a look at Cache() and
// data/_Tmp.
class UpdateTest : public testing::Test {
 protected:
  // Installs the least that a client starts from: an empty env.json, an empty bundle manifest and
  // a version file that points at this server. The packaged code is 2, so a first launch without
  // any update ends with code 2.
  explicit UpdateTest(std::vector<std::string> serverOptions = {}) : server(std::move(serverOptions)) {
    folder.Write("package/builtin/Internal/Env/env.json", "{}");
    WriteScrambled("package/abd.json", "{}");
    Install(server.address());
  }

  // The text is taken by value because EncodeBuffer changes it in place.
  void WriteScrambled(std::string_view name, std::string text) const {
    FileUtility::EncodeBuffer(text);
    folder.Write(name, text);
  }
  // May be called again between launches to move the client to another server. The build time has
  // to stay the same for that: going from 100 to 101 makes the next launch a "Cover" one, which
  // empties the cache and returns to the packaged code. The doubled braces are literal braces to
  // Format.
  void Install(const std::string& address, int buildTime = 100) const {
    WriteScrambled(
        "package/builtin/VersionTag.txt",
        Format(R"({{"version": 7, "resVersion": 2, "httpsAddress": "{0}", "resDir": "res", "buildTime": {1}}})",
               address, buildTime));
  }

  // The version 7 is the one that Install writes, which makes the entry count for this client.
  // There is no digest in it.
  static ResListInfo Entry(int code) { return {7, code, Format("{0}.zip", code), 0, 1000}; }
  /// As the packing tool enters it.
  static ResListInfo Entry(int code, std::string_view archive) {
    // Size and digest come from the very bytes given, so even a broken archive agrees with its
    // entry. A test that wants them to disagree has to change the entry or the served bytes
    // afterwards.
    ResListInfo entry = Entry(code);
    entry.fileSize = std::ssize(archive);
    entry.fileSha256 = StringUtility::CalculateStringSHA256(archive);
    return entry;
  }

  /// An archive from the `zip` program, not from our own packing tool.
  static std::string Zip(int code, const Files& files, std::string_view options = "") {
    // The files go below "in" and the archive beside it, so that the archive does not take itself
    // in.
    TempFolder work;
    for (const auto& [name, bytes] : files) work.Write("in/" + name, bytes);
    // With -y the link is stored as a link, so every archive made here carries one. No expected
    // tree has a "link" in it, which means each successful update also checks that the client
    // leaves it out.
    fs::create_symlink("/tmp", work / "in/link");
    // The password is made from the bare entry, because size and digest are not known before the
    // archive exists. It goes with the code: an archive zipped for code 9 does not open when it is
    // served as code 4.
    const auto command =
        Format("cd {0}/in && zip -qry {1} -P {2} ../out.zip .", work.path(), options, ArchivePassword(Entry(code)));
    EXPECT_EQ(RunShell(command).status, 0);
    return *ReadFile(work / "out.zip");
  }
  void Serve(std::string_view name, std::string_view bytes) const {
    // The path must match the one the client builds from resDir, the platform and the build kind,
    // which it prints as /res/Android/Release/ at its start.
    server.root().Write(Format("res/Android/Release/{0}", name), bytes);
  }
  void ServeList(const std::vector<ResListInfo>& list) const { Serve("res_list.json", WriteUpdateList(list)); }
  void Publish(int code, const Files& files) { Publish(code, Zip(code, files)); }
  /// Replaces what was published for the code.
  void Publish(int code, std::string_view archive) {
    // There is one entry for each code, sorted upwards, so published().front() is the lowest code
    // and published().back() the highest. Publishing also rewrites the list on the server, which
    // undoes an earlier ServeList with a list of its own.
    Serve(Entry(code).resName, archive);
    std::erase_if(_published, [&](const ResListInfo& entry) { return entry.resCode == code; });
    _published.push_back(Entry(code, archive));
    std::ranges::sort(_published, {}, &ResListInfo::resCode);
    ServeList(_published);
  }
  const std::vector<ResListInfo>& published() const { return _published; }

  /// Leaves an archive staged and marked, as a start that dies before the move does.
  void StageOffline(int code, const std::string& archive) const {
    // Runs in a child because Env::Path is a service, and the test process must not have used one
    // when it forks. The body ends after Stage, so data/_Tmp holds the unpacked Update folder and
    // its mark Update.complete, while the cache is untouched.
    Launch([&] {
      Env::Path::Init();
      const UpdateStaging staging(Env::Path::tmpPath(), Env::Path::dataPath());
      WriteFile(staging.archiveFile(), archive);
      staging.Stage(Entry(code, archive));
    });
  }

  // Forks one client and returns its process id at once. The caller has to wait for it, as Launch,
  // peakKilobytes and the kill test do. Whatever the body changes in memory stays in the child,
  // including variables captured by reference.
  pid_t Start(const Action& body) const {
    const pid_t child = fork();
    if (child != 0) return child;
    Time::UseFixedClock();
    // Has to come before the body, so that the client finds its package and data in this test's
    // folder from its first access on.
    StorageFolders::Set(folder / "package", folder / "data");
    LogCapture log;
    EngineLog::SetHandler([](LogKind, std::string_view) {});
    Guarded(body);
    std::string lines;
    // The log reaches the parent as a file, written after the body and replaced by each launch. A
    // client that is killed never gets here, so the file then still holds the log of the launch
    // before. Lines about written files are left out.
    for (const std::string& line : log.lines())
      if (!line.starts_with("Write file")) lines += line + "\n";
    WriteFile(folder / "log", lines);
    // Without a quit, so that only what the update itself saved survives.
    _exit(0);
  }
  /// Returns the launch's log.
  std::string Launch(const Action& body = &RunUpdate) const {
    // The child ends with 0 even when the update has failed, as failures are read from the log.
    // Another status means that it crashed or was killed, and the initial -1 makes a failed
    // waitpid count as an error as well.
    int status = -1;
    waitpid(Start(body), &status, 0);
    EXPECT_EQ(status, 0);
    return ReadFile(folder / "log").value_or("");
  }

  /// Without the cache's own list of its files.
  Files Cache() const {
    Files files = ReadTree(folder / "data/_Cache");
    files.erase(".files");
    return files;
  }

  DevServer server;
  TempFolder folder;

 private:
  // What the server's list says after the last Publish. Lists given to ServeList directly are not
  // recorded here.
  std::vector<ResListInfo> _published;
};

TEST_F(UpdateTest, AppliesArchivesOnceAndAnotherBuildStartsAfresh) {
  // Code 4 replaces bin/a but says nothing of bin/b or the empty file, so those must survive from
  // code 3: updates add up. The archives also bring a file without bytes, a folder name outside
  // ASCII and a large file.
  Publish(3, {{"bin/a", "3"}, {"bin/b", "3"}, {"empty", ""}});
  Publish(4, {{"bin/a", "4"}, {"UI/深/c", std::string(200'000, 'c')}});
  EXPECT_THAT(Launch(), AllOf(HasSubstr("launchType:Fitst, version:7, resCode:2, isDebug =False, https = " +
                                        server.address() + "/res/Android/Release/\n"),
                              HasSubstr("ended in Res_Complete with code 4.")));
  const Files updated = {{"bin/a", "4"}, {"bin/b", "3"}, {"empty", ""}, {"UI/深/c", std::string(200'000, 'c')}};
  EXPECT_TRUE(Cache() == updated);
  EXPECT_THAT(ReadTree(folder / "data/_Tmp"), IsEmpty());

  // The second launch must start from the saved code 4 and find nothing above it, so nothing is
  // fetched.
  EXPECT_THAT(Launch(), AllOf(HasSubstr("launchType:Normal, version:7, resCode:4"), Not(HasSubstr("Begin download")),
                              HasSubstr("[ResMonitor] No files need to be updated...")));
  EXPECT_TRUE(Cache() == updated);

  // With the server gone, only what is on the disk can decide the outcome. The new build time must
  // discard the cache of the old build, and the staged leftovers, marked with a 5, must not be
  // taken for an update. The launch after it is "Normal" again, which shows that the new build
  // time was saved.
  server.Stop();
  Install(server.address(), 101);
  folder.Write("data/_Tmp/Update/stale", "");
  folder.Write("data/_Tmp/Update.complete", "5");
  EXPECT_THAT(Launch(), AllOf(HasSubstr("launchType:Cover"), HasSubstr("GetResList Error-->StatusCode：0， Message："),
                              HasSubstr("ended in Res_Complete with code 2.")));
  EXPECT_THAT(Cache(), IsEmpty());
  EXPECT_THAT(Launch(), HasSubstr("launchType:Normal, version:7, resCode:2"));
}

TEST_F(UpdateTest, OnlyNewerEntriesCountAndTheListIsTakenInItsOwnOrder) {
  for (int code : {3, 5}) Publish(code, {{"last", std::to_string(code)}});
  // The entry {6, 9} is of an older version and {8, 2} has a code that is not above the current 2,
  // so neither counts, forced or not. That leaves 5 and then 3. The 3 comes after a higher code
  // and is reported and skipped; were it applied, "last" would read "3".
  ServeList({Entry(5), {6, 9, "older.zip", kResForceFlag}, {8, 2, "known.zip", kResForceFlag}, Entry(3)});
  EXPECT_THAT(Launch(), HasSubstr("[ResMgr] Res code is Error：3, 5\n"));
  EXPECT_THAT(Cache(), ElementsAre(Pair("last", "5")));

  Publish(6, {{"last", "6"}});
  // A forced entry of a newer version ends the update before any download, although code 6 stands
  // ahead of it and could be fetched. The code therefore stays 5.
  ServeList({Entry(6), {8, 7, "", kResForceFlag}});
  EXPECT_THAT(Launch(), AllOf(HasSubstr("ended in Res_ForceUpdate with code 5."), Not(HasSubstr("Begin download"))));
}

// Each row: the codes of the list in its order, over the current code 2, and those that are fetched. The player is
// asked about the sizes of exactly those.
TEST_F(UpdateTest, OnlyTheEntriesThatAreFetchedCountInTheTotal) {
  for (int code : {3, 4, 5, 6}) Publish(code, {{"last", std::to_string(code)}});
  // Codes 1 and 2 are never published. They still need an entry to stand in the list, and as they
  // are not above the current code, nothing asks for their archives.
  auto entryOf = [&](int code) {
    const auto found = std::ranges::find(published(), code, &ResListInfo::resCode);
    return found == published().end() ? Entry(code) : *found;
  };
  struct Case {
    std::vector<int> listed;
    std::vector<int> fetched;
  };
  // An entry is fetched only if its code is above the highest one taken so far, beginning with 2.
  // In {3, 5, 4, 6} the 3 and 5 are taken, 4 is below 5 and skipped, and 6 is taken, so the total
  // is the sum of three sizes. In {4, 4, 3} the second 4 is not above the first.
  const Case cases[] = {
      {{5, 3, 4}, {5}},
      {{3, 5, 4, 6}, {3, 5, 6}},
      {{4, 4, 3}, {4}},
      {{6, 2, 1, 5}, {6}},
  };
  for (const auto& [listed, fetched] : cases) {
    std::vector<ResListInfo> list;
    for (int code : listed) list.push_back(entryOf(code));
    ServeList(list);
    int64_t total = 0;
    std::string downloads;
    for (int code : fetched) {
      total += entryOf(code).fileSize;
      downloads += Format("Begin download：{0}.zip\n", code);
    }
    // Puts the client back to the packaged code 2, which the expected columns are based on.
    fs::remove_all(folder / "data");
    std::string log = Launch([] {
      // With a handler set, the update waits until ResumeUpdateRes is called, so the handler has
      // to answer for the launch to end.
      ResMonitor::Instance().OnShowUpdateConfirmDialog([](int64_t bytes) {
        Log::Info("asked for {0} bytes", bytes);
        ResMonitor::Instance().ResumeUpdateRes();
      });
      RunUpdate();
    });
    EXPECT_THAT(log, AllOf(HasSubstr(Format("asked for {0} bytes\n", total)),
                           HasSubstr(Format("ended in Res_Complete with code {0}.", fetched.back()))))
        << listed.front();
    std::string begun;
    // Gathers each "Begin download" line in the order of the log. Comparing the whole text catches
    // a repeated, missing or extra download as well as a wrong order, which single HasSubstr
    // matches would not.
    for (size_t at = log.find("Begin download："); at != std::string::npos; at = log.find("Begin download：", at + 1))
      begun += log.substr(at, log.find('\n', at) + 1 - at);
    EXPECT_EQ(begun, downloads);
    EXPECT_THAT(Cache(), ElementsAre(Pair("last", std::to_string(fetched.back()))));
  }
}

TEST_F(UpdateTest, UpdatedBundlesAndTheirManifestServeTheSameLaunch) {
  // The bundles must be sealed with the offset and key that the client's Env uses, or it could not
  // open them.
  const BundleSeal seal = {Env().ABFileOffset, Env().ABEncryptKey};
  // Says that bundle A depends on B. The packaged manifest is empty, so the sprite in A gets its
  // texture from B only if the updated manifest is in use within the launch that fetched it. The
  // width 7 is that of the picture in B.
  std::string manifest = R"({"A": ["B"]})";
  FileUtility::EncodeBuffer(manifest);
  Publish(3, {{"abd.json", manifest},
              {"A", WriteBundleFile({{"sprite.json", R"({"type": "Sprite", "texture": {"ref": "B:wall"}})"}}, seal)},
              {"B", WriteBundleFile({{"wall.png", SolidPng(7, 1)}}, seal)}});
  const std::string log = Launch([] {
    RunUpdate();
    if (auto sprite = ResMgr::LoadAsset<Sprite>("A", "sprite").GetAsset()) Log::Info("{0} wide", sprite->rect.width);
  });
  EXPECT_THAT(log, HasSubstr("7 wide"));
}

TEST_F(UpdateTest, WaitsForConsentAndReportsStatesAndProgress) {
  Publish(3, {{"a", "3"}});
  Publish(4, {{"a", "4"}});
  // The archives are fetched in the order of their codes, so the progress passes through the size
  // of the first one on its way to the total.
  const int64_t first = published()[0].fileSize, total = first + published()[1].fileSize;
  const std::string log = Launch([first, total] {
    ResMonitor& monitor = ResMonitor::Instance();
    std::string story;
    int64_t lastDone = -1;
    monitor.OnResStateChanged([&](ResUpdateState state) { story += Format("{0} ", state); });
    monitor.OnShowUpdateConfirmDialog([&](int64_t bytes) { story += Format("ask:{0} ", bytes); });
    // How many steps a download reports depends on how its bytes arrive. Only changes of `done`
    // are looked at, and of those only the three values that must occur: 0, the size of the first
    // archive and the total.
    monitor.OnDownProgress = [&](int64_t done, int64_t total) {
      if (std::exchange(lastDone, done) != done && (done == 0 || done == first || done == total))
        story += Format("{0}/{1} ", done, total);
    };
    const RoutineHandle update = RoutineUtility::RunRoutine(ResHelper::InitRes());
    if (!RunFramesUntil([&] { return monitor.resUpdateState() == ResUpdateState::Res_WaitConfirm; })) return;
    // Nothing may happen while the question is open: a state or a progress step in these seconds
    // would land in the story between the question and Res_DownLoad.
    RunSeconds(2.5f);
    monitor.ResumeUpdateRes();
    // Shortly after consent the state is already Res_DownLoad but no progress has been reported
    // yet, which is why "unhurried" stands before the first 0 in the expected story.
    RunSeconds(0.4f);
    story += "unhurried ";
    if (!RunFramesUntil([&] { return !update; })) return;
    // Running the routine again after it has ended must give a handle that is already finished.
    // Anything added here would stand between "Res_Complete " and the line end, and the match
    // would fail.
    if (RoutineUtility::RunRoutine(ResHelper::InitRes())) story += "ran twice";
    Log::Info(story);
  });
  EXPECT_THAT(log,
              HasSubstr(Format("Res_InitEnv Res_CheckVersion Res_CheckResCode Res_WaitConfirm ask:{0} Res_DownLoad "
                               "unhurried 0/{0} {1}/{0} {0}/{0} Res_Complete \n",
                               total, first)));
}

// Its size is unknown, so it counts as the most that it may bring, which the launch panel lets through unasked.
TEST_F(UpdateTest, AnEntryWithNeitherSizeNorDigestIsBoundByWhatNeedsNoConsent) {
  Publish(3, {{"a", "3"}});
  ResListInfo older = published().back();
  // Both have to be cleared. An entry with a size but no digest is bound by that size instead, as
  // a later test shows with 100 bytes. Here the bound is 100 KiB, 100 * 1024 = 102400, which is
  // also the amount the player is asked about.
  older.fileSize = 0;
  older.fileSha256.clear();
  ServeList({older});
  const std::string log = Launch([] {
    ResMonitor::Instance().OnShowUpdateConfirmDialog([](int64_t bytes) {
      Log::Info("asked for {0} bytes", bytes);
      ResMonitor::Instance().ResumeUpdateRes();
    });
    RunUpdate();
  });
  EXPECT_THAT(log, AllOf(HasSubstr("asked for 102400 bytes"), HasSubstr("ended in Res_Complete with code 3.")));
  EXPECT_THAT(Cache(), ElementsAre(Pair("a", "3")));
}

TEST_F(UpdateTest, UnsafeEntriesWriteNothing) {
  const std::string absolute = folder / "evil";
  // The name in the archive must be exactly as long as the absolute path that replaces it, and
  // that length is known only at run time, as the folder is a temporary one.
  const std::string placeholder(absolute.size(), 'Q');
  // The zip program would not store such names itself, so harmless ones of equal length are packed
  // and then overwritten in the finished bytes, both in front of each file and in the central
  // directory. The archive is published after that, so its digest agrees.
  std::string archive =
      Zip(3, {{"XX_evil", ""}, {"YY_YY_YY_evil", ""}, {placeholder, ""}, {"a_b", "kept"}, {"c_XX_d", "kept"}});
  const std::pair<std::string, std::string> names[] = {{"XX_evil", "../evil"},
                                                       {"YY_YY_YY_evil", "..\\..\\..\\evil"},
                                                       {placeholder, absolute},
                                                       {"a_b", "a\\b"},
                                                       {"c_XX_d", "c/../d"}};
  for (const auto& [from, to] : names) archive = Replaced(archive, from, to);
  Publish(3, archive);

  EXPECT_THAT(Launch(), HasSubstr("ended in Res_Complete with code 3."));
  // A backslash counts as a separator, so "a\b" arrives as a/b. "c/../d" is left out although it
  // would end up inside the cache. Refused names do not fail the update; the rest of the archive
  // is applied.
  EXPECT_THAT(Cache(), ElementsAre(Pair("a/b", "kept")));
  // Looks at the whole temporary folder, because the refused names lead out of the cache: the
  // absolute one points at its top.
  EXPECT_THAT(ReadTree(folder.path()), Not(testing::Contains(testing::Key(HasSubstr("evil")))));
}

class UpdateOnAPoorLine : public UpdateTest {
 protected:
  // The server drops a reply after 20,000 bytes. Archives that should arrive whole must stay below
  // that, as the stored one with 12,345 bytes of content does; the one with 30,000 bytes is cut
  // off.
  UpdateOnAPoorLine() : UpdateTest({"--drop-after", "20000"}) {}
};

TEST_F(UpdateOnAPoorLine, ABadArchiveChangesNothingAndStopsThoseBehindIt) {
  const Files good = {{"a", "3"}, {"folder/b", "3"}};
  Publish(3, good);
  Launch();
  Publish(4, {{"a", "4"}});
  // Code 5 is intact and listed behind code 4 in every case below. That the client still ends with
  // code 3 shows that a failed archive also holds back those after it.
  Publish(5, {{"a", "5"}});

  const Files next = {{"a", "4"}, {"z", std::string(12'345, 'z')}};
  // Stored without compression, the archive consists mostly of the 12,345 bytes of "z", so the
  // byte in its middle belongs to that content and not to a header. Flipping it leads to a CRC
  // error instead of an unreadable archive.
  const std::string stored = Zip(4, next, "-0");
  std::string flipped = stored;
  flipped[flipped.size() / 2] ^= 1;
  // Cutting 30 bytes off the end removes the end record of the zip, and the archive for code 9 has
  // another password. The bytes 39 30 00 00 are 0x3039 in little-endian order, the recorded size
  // 12345, and become 16, so more comes out than was announced. Two archives clash with code 3:
  // one has a file where the folder "folder" is, the other needs a folder where the file "a" is.
  const std::pair<std::string, const char*> cases[] = {
      {stored.substr(0, stored.size() - 30), "Not a zip archive"},
      {Zip(9, next), "Unpacking of 4.zip failed"},
      {flipped, "CRC error"},
      {Replaced(Zip(4, next), {"\x39\x30\0\0", 4}, {"\x10\0\0\0", 4}), "longer than its recorded size"},
      {Zip(4, {{"a", "4"}, {"folder", "4"}}), "Is a directory"},
      {Zip(4, {{"a/b", "4"}}), "Unpacking of 4.zip failed"},
      {"", "[ResMgr] UnCompress error, buffer is null：4.zip"},
      {Zip(4, {{"a", std::string(30'000, '4')}}, "-0"), "[ResMonitor] Download of 4.zip failed: status 200"},
  };
  // A failed update stays in Res_DownLoad with the old code. The cache must be exactly that of
  // code 3, and no download or unpacked file may be left over.
  auto expectFailure = [&](const std::string& log, const char* reason) {
    EXPECT_THAT(log, AllOf(HasSubstr(reason), HasSubstr("ended in Res_DownLoad with code 3.")));
    EXPECT_EQ(Cache(), good) << reason;
    EXPECT_THAT(ReadTree(folder / "data/_Tmp"), IsEmpty()) << reason;
  };
  for (const auto& [archive, reason] : cases) {
    // Publish works out size and digest anew, so the broken archive matches the list and is not
    // turned away for its digest. That is how it gets as far as the unpacking.
    Publish(4, archive);
    expectFailure(Launch(), reason);
  }

  Publish(4, stored);
  auto onAFullDisk = [] {
    const rlimit limit{5000, 5000};
    // Writing past the limit normally ends the process with SIGXFSZ. With the signal ignored the
    // write fails with an error instead, as on a full disk. Both settings are made in the child
    // and end with it; the limit of 5000 bytes is far below the archive's size.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limit);
    RunUpdate();
  };
  expectFailure(Launch(onAFullDisk), "File too large");
  // The very archive that failed on the full disk now goes through, followed by code 5, so the
  // failure left nothing behind that stands in the way.
  EXPECT_THAT(Launch(), HasSubstr("ended in Res_Complete with code 5."));
}

TEST_F(UpdateTest, AMalformedListOrAnUntrustedServerCountsAsUnreachable) {
  const auto unreachable = AllOf(HasSubstr("GetResList Error"), HasSubstr("ended in Res_Complete with code 2."));
  EXPECT_THAT(Launch(), AllOf(unreachable, HasSubstr("StatusCode：404")));
  // The lists are scrambled like a real one, so that what fails is their content and not the
  // decoding. They stand for no text, an object in place of an array, a number in place of an
  // entry, a text in place of a code and a negative size.
  for (std::string list : {"", "{}", "[1]", R"([{"resCode": "3"}])", R"([{"fileSize": -1}])"}) {
    FileUtility::EncodeBuffer(list);
    Serve("res_list.json", list);
    EXPECT_THAT(Launch(), unreachable);
  }

  // The server has to outlive the launch, so it is a variable of its own. No list is served from
  // it; the log must name the certificate as the reason.
  const DevServer selfSigned({"--certificate", MakeCertificate(folder)});
  Install(selfSigned.address());
  EXPECT_THAT(Launch(), AllOf(unreachable, HasSubstr("self-signed")));
}

TEST_F(UpdateTest, ABadVersionFileFailsBeforeAnythingIsTouched) {
  // The version is a text here where a number is needed. Neither this launch nor the next, without
  // the file, may create the data folder.
  WriteScrambled("package/builtin/VersionTag.txt", R"({"version": "7"})");
  EXPECT_THAT(Launch(), HasSubstr("DataError: VersionTag.txt: version"));
  fs::remove(folder / "package/builtin/VersionTag.txt");
  EXPECT_THAT(Launch(), HasSubstr("DataError: VersionTag.txt: not found"));
  EXPECT_FALSE(fs::exists(folder / "data"));
}

TEST_F(UpdateTest, AfterAKillAtAnyMomentAnOfflineStartSeesAllOfAnArchiveOrNone) {
  Files before, after;
  // All 400 files exist in both codes with different content, so any mixture shows up. The number
  // also makes unpacking and moving last long enough to be interrupted part-way.
  for (int i = 0; i < 400; ++i) {
    before[Format("bin/{0}", i)] = "old";
    after[Format("bin/{0}", i)] = "new";
  }
  Publish(3, before);
  Launch();
  // Every moment starts from this copy, in which code 3 is applied.
  fs::copy(folder / "data", folder / "snapshot", fs::copy_options::recursive);
  Publish(4, after);

  auto exists = [&](const char* name) { return fs::exists(folder / "data/_Tmp/" + name); };
  auto moved = [&](int file) { return ReadFile(folder / Format("data/_Cache/bin/{0}", file)) == "new"; };
  // The moments follow the course of an update: download, unpacking begun, unpacking half done,
  // mark written, move begun, move half done, and mark removed after the move. An interruption
  // before the mark has to leave the old files, one after it the new ones.
  const Delegate<bool()> moments[] = {
      [&] { return exists("Update.zip"); },
      [&] { return exists("Update"); },
      [&] { return exists("Update/bin/200"); },
      [&] { return exists("Update.complete"); },
      [&] { return moved(1) || moved(2) || moved(3); },
      [&] { return moved(100) && moved(200); },
      [&] { return moved(399) && !exists("Update.complete"); },
  };
  for (const auto& hasCome : moments) {
    fs::remove_all(folder / "data");
    fs::copy(folder / "snapshot", folder / "data", fs::copy_options::recursive);
    Install(server.address());
    const pid_t client = Start(&RunUpdate);
    // The moment can be missed if the client is quicker than the polling, so the loop also ends
    // when the client does. In that case waitpid has already collected it, and its id must not be
    // signalled any more, as the system may have given it to another process.
    bool hasEnded = false;
    while (!hasEnded && !hasCome()) hasEnded = waitpid(client, nullptr, WNOHANG) == client;
    if (!hasEnded && kill(client, SIGKILL) == 0) waitpid(client, nullptr, 0);

    // Nobody is expected to listen there, so the next start has to manage with what is on the
    // disk. The build time is unchanged, which keeps the start from discarding the cache.
    Install("http://127.0.0.1:1");
    // Either code is accepted, as the exact instant of the kill varies. What counts is that the
    // files are those of the code that the start reports.
    const bool isRecorded = Launch().find("with code 4.") != std::string::npos;
    EXPECT_TRUE(Cache() == (isRecorded ? after : before)) << "moment " << &hasCome - moments;
    EXPECT_THAT(ReadTree(folder / "data/_Tmp"), IsEmpty());
  }
}

TEST_F(UpdateTest, AStartFinishesAMarkedMoveAndDiscardsAnUnmarkedOne) {
  // Sets up the data folder and saves the build time, so that the next start is not a first one.
  Launch();
  folder.Write("data/_Tmp/Update/unmarked", "");
  EXPECT_THAT(Launch(), HasSubstr("with code 2."));
  EXPECT_THAT(ReadTree(folder / "data/_Tmp"), IsEmpty());

  StageOffline(3, Zip(3, {{"moved", "m"}, {"staged", "s"}}));
  // Imitates a move that died after its first file: "moved" is in the cache already and missing
  // from the staged files, while the mark still stands. No list is served in this test, so both
  // files can only come from the staging.
  fs::rename(folder / "data/_Tmp/Update/moved", folder / "data/_Cache/moved");
  Launch();
  EXPECT_THAT(Cache(), ElementsAre(Pair("moved", "m"), Pair("staged", "s")));
  EXPECT_THAT(Launch(), HasSubstr("launchType:Normal, version:7, resCode:3"));
}

/// Code 3 applied, code 4 published, and a snapshot of the data folder to start each case from.
class DamagedUpdateTest : public UpdateTest {
 protected:
  // Two snapshots are taken. "applied" has code 3 in the cache and nothing staged; "staged" has in
  // addition code 4 unpacked and marked. The server offers 3 and 4 in either case, so a client
  // that throws its cache away can fetch everything again.
  DamagedUpdateTest() {
    Publish(3, {{"bin/main", "3"}, {"bin/x", "3"}, {"UI/a/b", "3"}});
    Launch();
    Snapshot("applied");
    Publish(4, {{"bin/main", "4"}, {"UI/a/b", "4"}, {"UI/c", "4"}, {"new/d", "4"}});
    StageOffline(4, Zip(4, {{"bin/main", "4"}, {"UI/a/b", "4"}, {"UI/c", "4"}, {"new/d", "4"}}));
    Snapshot("staged");
  }
  void Snapshot(const std::string& name) const {
    fs::copy(folder / "data", folder / name, fs::copy_options::recursive);
  }
  void Restore(const std::string& name) const {
    // The whole folder is replaced, so no damage from one case reaches the next. Removing it
    // deletes links themselves and not what they lead to.
    fs::remove_all(folder / "data");
    fs::copy(folder / name, folder / "data", fs::copy_options::recursive);
  }
  /// Moves the first staged files by hand, as a move that dies half-way.
  void MoveSome() const {
    // Both folders exist in code 3, which a rename needs. Afterwards the cache has bin/main of
    // code 4 and a UI/c unknown to code 3, so it is whole as neither code unless the move is
    // finished.
    fs::rename(folder / "data/_Tmp/Update/bin/main", folder / "data/_Cache/bin/main");
    fs::rename(folder / "data/_Tmp/Update/UI/c", folder / "data/_Cache/UI/c");
  }
  /// A line of the cache's list, under a digest that agrees with it.
  void AddToCacheList(const std::string& line) const {
    std::string list = *ReadFile(folder / "data/_Cache/.files");
    // The last line of the list is the digest of all lines before it. It is taken off, the new
    // line added and the digest worked out again, so a refusal has to come from the line itself. A
    // line is made up of size, digest and path.
    list.erase(list.rfind("sha256 "));
    list += line + "\n";
    WriteFile(folder / "data/_Cache/.files", list + "sha256 " + StringUtility::CalculateStringSHA256(list) + "\n");
  }
  void FlipByte(const std::string& name, size_t at) const {
    std::string bytes = *ReadFile(folder / name);
    // One changed bit leaves the size as it was, so only a digest can reveal it. at() throws if
    // the file is shorter than the test assumes.
    bytes.at(at) ^= 1;
    WriteFile(folder / name, bytes);
  }

  // bin/x is still that of code 3, since code 4 does not bring it. A client that drops its cache
  // must therefore fetch both archives to get here.
  const Files applied4 = {{"bin/main", "4"}, {"bin/x", "3"}, {"UI/a/b", "4"}, {"UI/c", "4"}, {"new/d", "4"}};
};

// Each row: the state it starts from, what is damaged, what the first start prints; every one ends with code 4 whole,
// and the second start then has nothing to do.
TEST_F(DamagedUpdateTest, NoDamageToTheDataFolderStopsAStartOrLeavesTwoCodes) {
  struct Case {
    const char* state;
    const char* damage;
    Action make;
    const char* firstStart;
  };
  // A damaged cache sends the client back to the packaged code 2, from where it fetches codes 3
  // and 4. A dropped staging over a whole cache costs only the download of code 4. The expected
  // text tells which way was taken, as the final files are the same.
  const Case cases[] = {
      {"staged", "no _Cache", [&] { fs::remove_all(folder / "data/_Cache"); },
       "does not hold code 3 whole (the list of its files is missing)"},
      {"staged", "no _Cache/new", [&] { fs::remove_all(folder / "data/_Cache/new"); }, "launchType:Normal"},
      {"staged", "no _Cache/bin", [&] { fs::remove_all(folder / "data/_Cache/bin"); },
       "the cache it goes over is not whole (bin/x is missing)"},
      {"staged", "a file where a staged folder goes",
       [&] {
         // Code 4 brings new/d, which needs a folder at this place.
         fs::remove_all(folder / "data/_Cache/new");
         folder.Write("data/_Cache/new", "");
       },
       "the cache it goes over is not whole (new is damaged or not a file of code 3)"},
      {"staged", "a folder where a staged file goes", [&] { fs::create_directories(folder / "data/_Cache/UI/c/e"); },
       "The staged update of code 4 is dropped: filesystem error"},
      {"staged", "a flipped byte in the mark after a part of the move",
       [&] {
         // With a part of the files moved, the mark is the only evidence that the cache is on its
         // way to code 4. Once it cannot be relied on, the move is not continued, and the mixed
         // cache has to be recognised as not being code 3.
         MoveSome();
         FlipByte("data/_Tmp/Update.complete", 30);
       },
       "A staged update without a whole mark that agrees with its files is dropped"},
      {"staged", "an empty mark after a part of the move",
       [&] {
         MoveSome();
         folder.Write("data/_Tmp/Update.complete", "");
       },
       "is damaged or not a file of code 3)"},
      {"staged", "a mark that is no number after a part of the move",
       [&] {
         MoveSome();
         folder.Write("data/_Tmp/Update.complete", "four");
       },
       "is damaged or not a file of code 3)"},
      {"staged", "an oversized mark after a part of the move",
       [&] {
         MoveSome();
         fs::resize_file(folder / "data/_Tmp/Update.complete", uintmax_t{100} << 20);
       },
       "is damaged or not a file of code 3)"},
      {"staged", "a mark that names code 5 after a part of the move",
       [&] {
         MoveSome();
         // Only the code in the mark changes, and the text keeps its length. The mark must be seen
         // to disagree with itself, or the files of code 4 would be recorded as code 5.
         const std::string mark = *ReadFile(folder / "data/_Tmp/Update.complete");
         folder.Write("data/_Tmp/Update.complete", Replaced(mark, "code 4\n", "code 5\n"));
       },
       "A staged update without a whole mark that agrees with its files is dropped"},
      {"staged", "a staged file changed", [&] { folder.Write("data/_Tmp/Update/UI/c", "5"); },
       "A staged update without a whole mark that agrees with its files is dropped"},
      {"applied", "no preferences", [&] { fs::remove(folder / "data/preferences.json"); }, "launchType:Fitst"},
      {"applied", "damaged preferences", [&] { folder.Write("data/preferences.json", "{\"app_b"); },
       "launchType:Fitst"},
      {"applied", "a cached file missing", [&] { fs::remove(folder / "data/_Cache/bin/x"); },
       "does not hold code 3 whole (bin/x is missing); it goes back to the packaged code 2"},
      {"applied", "a flipped byte in the cached main script", [&] { FlipByte("data/_Cache/bin/main", 0); },
       "does not hold code 3 whole (bin/main is damaged or not a file of code 3)"},
      {"applied", "a file that is no part of code 3", [&] { folder.Write("data/_Cache/bin/y", ""); },
       "(bin/y is damaged or not a file of code 3)"},
      {"applied", "the cache's list damaged", [&] { FlipByte("data/_Cache/.files", 10); },
       "(the list of its files is damaged)"},
      {"applied", "an empty folder where the update's file goes",
       [&] { fs::create_directories(folder / "data/_Cache/UI/c/e"); }, "An empty folder stood where UI/c goes"},
      {"applied", "a file where _Tmp goes",
       [&] {
         fs::remove_all(folder / "data/_Tmp");
         folder.Write("data/_Tmp", "");
       },
       "A file stood where the folder"},
      {"applied", "a file where _Cache goes",
       [&] {
         fs::remove_all(folder / "data/_Cache");
         folder.Write("data/_Cache", "");
       },
       "A file stood where the folder"},
  };
  for (const Case& test : cases) {
    Restore(test.state);
    test.make();
    EXPECT_THAT(Launch(), AllOf(HasSubstr(test.firstStart), HasSubstr("ended in Res_Complete with code 4.")))
        << test.damage;
    EXPECT_TRUE(Cache() == applied4) << test.damage;
    EXPECT_THAT(ReadTree(folder / "data/_Tmp"), IsEmpty()) << test.damage;
    // The first start must have repaired the folder for good: the second finds code 4 saved,
    // nothing to fetch and no complaint about the cache.
    EXPECT_THAT(Launch(), AllOf(HasSubstr("launchType:Normal, version:7, resCode:4"),
                                HasSubstr("No files need to be updated"), Not(HasSubstr("cache does not hold"))))
        << test.damage;
  }
}

// Each row: the state it starts from, the link or special file put into the data folder, and what the first start
// prints. Every one ends with code 4 whole, the second start then has nothing to do, and nothing outside the data
// folder has been changed, though links lead there.
TEST_F(DamagedUpdateTest, NoLinkOrSpecialFileInTheDataFolderIsFollowedOpenedOrFatal) {
  const std::string data = folder / "data";
  // Lies beside the data folder but within the temporary one, so links can lead out of the
  // client's area without touching the machine's own files.
  const fs::path outside = folder / "outside";
  auto copyOut = [&](const std::string& from, const std::string& to) {
    fs::create_directories(fs::path(outside / to).parent_path());
    fs::copy(data + "/" + from, outside / to, fs::copy_options::recursive);
  };
  // The target need not exist: the "unmounted" cases use this to get a link that leads nowhere.
  auto linkOut = [&](const std::string& at, const std::string& to) {
    fs::remove_all(data + "/" + at);
    fs::create_symlink(outside / to, data + "/" + at);
  };
  // Moves what stands at `at` outside, to `to`, and leaves a link to it in its place.
  auto moveOut = [&](const std::string& at, const std::string& to) {
    // The copy must be made first, because linkOut deletes what stands at `at`.
    copyOut(at, to);
    linkOut(at, to);
  };
  auto replace = [&](const std::string& at, const Delegate<void(const std::string&)>& make) {
    fs::remove_all(data + "/" + at);
    make(data + "/" + at);
  };
  // A folder, with something in it, where a file belongs.
  auto fullFolder = [](const std::string& at) { fs::create_directories(at + "/inner"); };
  // The link's target is its own name in the same folder, so resolving it never ends and the
  // system reports an error.
  auto selfLink = [](const std::string& at) { fs::create_symlink(fs::path(at).filename(), at); };
  // Digest of the 4 bytes that outside/secret holds in each case. The added list lines are thus
  // true of that file, and a client that followed their path would find it in order. They have to
  // be refused for the path alone.
  const std::string secretDigest = StringUtility::CalculateStringSHA256("kept");
  struct Case {
    const char* state;
    const char* damage;
    Action make;
    const char* firstStart;
  };
  const Case cases[] = {
      {"applied", "_Cache a link to an outside copy of it whose list is damaged",
       [&] {
         copyOut("_Cache", "cache");
         // The copy outside is damaged on purpose: a client that went through the link would
         // complain of the list, not of the link.
         FlipByte("outside/cache/.files", 10);
         linkOut("_Cache", "cache");
       },
       "A link stood where the folder"},
      {"applied", "_Cache a link whose target is gone", [&] { linkOut("_Cache", "unmounted"); },
       "A link stood where the folder"},
      {"applied", "_Cache a link to itself", [&] { replace("_Cache", selfLink); }, "A link stood where the folder"},
      {"applied", "_Tmp a link to an outside folder",
       [&] {
         fs::create_directories(outside / "tmp/Update");
         linkOut("_Tmp", "tmp");
       },
       "A link stood where the folder"},
      {"applied", "_Tmp a link whose target is gone", [&] { linkOut("_Tmp", "unmounted"); },
       "A link stood where the folder"},
      {"applied", "_Tmp a link to itself", [&] { replace("_Tmp", selfLink); }, "A link stood where the folder"},
      {"applied", "_Tmp a FIFO", [&] { replace("_Tmp", MakeFifo); }, "A special file stood where the folder"},
      {"applied", "a link to itself in _Cache", [&] { selfLink(data + "/_Cache/loop"); },
       "(loop is a link or a special file)"},
      {"applied", "_Cache/bin a link to an outside copy of it", [&] { moveOut("_Cache/bin", "bin"); },
       "(bin is a link or a special file)"},
      {"applied", "the cache's list a link to an outside copy of it", [&] { moveOut("_Cache/.files", "list"); },
       "(.files is a link or a special file)"},
      {"applied", "the cache's list a FIFO", [&] { replace("_Cache/.files", MakeFifo); },
       "(.files is a link or a special file)"},
      {"applied", "the cache's list a folder", [&] { replace("_Cache/.files", fullFolder); },
       "(the list of its files is damaged)"},
      {"applied", "a line of the cache's list that climbs out of it",
       [&] { AddToCacheList("4 " + secretDigest + " ../../outside/secret"); }, "(the list of its files is damaged)"},
      {"applied", "a line of the cache's list that is absolute",
       [&] { AddToCacheList("4 " + secretDigest + " " + (outside / "secret").native()); },
       "(the list of its files is damaged)"},
      {"applied", "an empty folder in place of a listed file",
       [&] { replace("_Cache/bin/x", [](const std::string& at) { fs::create_directory(at); }); },
       "(bin/x is not a plain file)"},
      {"applied", "a listed file a link to an outside copy of it", [&] { moveOut("_Cache/bin/x", "x"); },
       "(bin/x is a link or a special file)"},
      {"applied", "a listed file a FIFO", [&] { replace("_Cache/bin/x", MakeFifo); },
       "(bin/x is a link or a special file)"},
      {"applied", "a listed file a socket", [&] { replace("_Cache/bin/x", MakeSocket); },
       "(bin/x is a link or a special file)"},
      {"applied", "a listed file of 100 GiB",
       [&] { replace("_Cache/bin/x", [](const std::string& at) { MakeSparse(at, uintmax_t{100} << 30); }); },
       "(bin/x is damaged or not a file of code 3)"},
      {"applied", "a FIFO that is not listed", [&] { MakeFifo(data + "/_Cache/UI/fifo"); },
       "(UI/fifo is a link or a special file)"},
      {"applied", "the mark's temporary file a link to an outside file",
       [&] { fs::create_symlink(outside / "secret", data + "/_Tmp/Update.complete.tmp"); },
       "Update.complete.tmp is a link or a special file, and is removed"},
      {"applied", "the download's place a link to an outside file",
       [&] { fs::create_symlink(outside / "secret", data + "/_Tmp/Update.zip"); },
       "Update.zip is a link or a special file, and is removed"},
      {"applied", "the download's place a FIFO", [&] { MakeFifo(data + "/_Tmp/Update.zip"); },
       "Update.zip is a link or a special file, and is removed"},
      {"staged", "_Tmp/Update a link to an outside copy of it", [&] { moveOut("_Tmp/Update", "staged"); },
       "A staged update without a whole mark that agrees with its files is dropped"},
      {"staged", "_Tmp/Update a link to itself", [&] { replace("_Tmp/Update", selfLink); },
       "_Tmp/Update is a link or a special file, and is removed"},
      {"staged", "a link to itself in _Tmp/Update", [&] { selfLink(data + "/_Tmp/Update/UI/loop"); },
       "A staged update without a whole mark that agrees with its files is dropped"},
      {"staged", "a FIFO in _Tmp/Update", [&] { MakeFifo(data + "/_Tmp/Update/UI/fifo"); },
       "A staged update without a whole mark that agrees with its files is dropped"},
      {"staged", "_Cache/bin a link to an outside copy of it", [&] { moveOut("_Cache/bin", "bin"); },
       "the cache it goes over is not whole (bin is a link or a special file)"},
      {"staged", "the mark a link to an outside copy of it", [&] { moveOut("_Tmp/Update.complete", "mark"); },
       "A staged update without a whole mark that agrees with its files is dropped"},
      {"staged", "the mark a FIFO", [&] { replace("_Tmp/Update.complete", MakeFifo); },
       "Update.complete is a link or a special file, and is removed"},
      {"staged", "the mark a folder", [&] { replace("_Tmp/Update.complete", fullFolder); },
       "A staged update without a whole mark that agrees with its files is dropped"},
  };
  for (const Case& test : cases) {
    Restore(test.state);
    fs::remove_all(outside);
    folder.Write("outside/secret", "kept");
    test.make();
    // Read after the damage is done, since the damage itself may copy files to the outside, and
    // before the first start. The comparison after the second start then covers both launches.
    const Files outsideBefore = ReadTree(outside);
    EXPECT_THAT(Launch(), AllOf(HasSubstr(test.firstStart), HasSubstr("ended in Res_Complete with code 4.")))
        << test.damage;
    EXPECT_TRUE(Cache() == applied4) << test.damage;
    EXPECT_THAT(ReadTree(data + "/_Tmp"), IsEmpty()) << test.damage;
    EXPECT_THAT(Launch(), AllOf(HasSubstr("launchType:Normal, version:7, resCode:4"),
                                HasSubstr("No files need to be updated"), Not(HasSubstr("cache does not hold"))))
        << test.damage;
    EXPECT_TRUE(ReadTree(outside) == outsideBefore) << test.damage;
  }
}

// Each row: what the server sends instead, and what the start prints; the start goes on with code 3, and the next one,
// with the server mended, brings code 4.
TEST_F(DamagedUpdateTest, AnArchiveThatIsNotTheOneListedIsRefusedAndComesAgain) {
  const std::string good = *ReadFile(server.root() / "res/Android/Release/4.zip");
  const ResListInfo entry = published().back();
  std::string renamed = good;
  // A name stands in front of its file and again in the central directory at the end, so the last
  // occurrence is the one in the directory. Only that one is changed.
  renamed[renamed.rfind("UI/c")] = 'V';
  struct Case {
    const char* damage;
    std::string archive;
    ResListInfo entry;
    const char* firstStart;
  };
  ResListInfo unsized = entry, olderForm = entry, huge = entry, last = entry;
  // The good archive is longer than 100 bytes. Without a digest the given size is the limit, so
  // the download is stopped there.
  unsized.fileSize = 100;
  unsized.fileSha256.clear();
  olderForm.fileSize = 0;
  olderForm.fileSha256.clear();
  std::string refused = Zip(4, {{"XX_a", "4"}, {"YY_b", "4"}, {"ZZ_c", "4"}});
  // These lead upwards, begin with a dot or name a drive. The entry of this case is made from the
  // altered bytes, so the archive passes the digest and is refused only because no file in it is
  // left to unpack.
  for (const auto& [from, to] : {std::pair{"XX_a", "../a"}, std::pair{"YY_b", ".b/c"}, std::pair{"ZZ_c", "c:\\d"}})
    refused = Replaced(refused, from, to);
  // 0xFFFFFFFF is 4294967295, above the 2147483648 (2 to the 31st) that the client allows, so the
  // good archive is refused for its announced size.
  huge.fileSize = 0xFFFFFFFF;
  // A client at the highest int could never be given a newer code, so this one is not accepted
  // although the archive is intact.
  last.resCode = std::numeric_limits<int>::max();
  const Case cases[] = {
      {"a flipped byte in a name of the central directory", renamed, entry,
       "4.zip is refused, it is not the archive that the list describes: its SHA-256 differs"},
      {"a longer body", good + "tail", entry, "The reply is longer than"},
      {"a shorter body", good.substr(0, good.size() - 1), entry, "4.zip is refused"},
      {"a body longer than an entry without a digest says", good, unsized, "The reply is longer than 100 bytes"},
      {"a size of 0xFFFFFFFF", good, huge,
       "4.zip is given 4294967295 bytes in the list, more than the 2147483648 that an archive may have"},
      {"code 2147483647", good, last, "4.zip is refused: its code 2147483647 leaves none above it"},
      {"every name in it refused", refused, Entry(4, refused),
       "Unpacking of 4.zip failed: no file in it is one that a package can hold"},
      {"more than 100 KiB for an entry with neither size nor digest", good + std::string(200'000, 'x'), olderForm,
       "The reply is longer than 102400 bytes"},
  };
  for (const Case& test : cases) {
    Restore("applied");
    Serve("4.zip", test.archive);
    // Code 3 is applied already, so only the altered entry is left to act on.
    ServeList({published().front(), test.entry});
    EXPECT_THAT(Launch(), AllOf(HasSubstr(test.firstStart), HasSubstr("with code 3."))) << test.damage;
    EXPECT_TRUE(Cache() == (Files{{"bin/main", "3"}, {"bin/x", "3"}, {"UI/a/b", "3"}})) << test.damage;
    // Mends the archive and the list together, as either may have been changed by the case.
    Serve("4.zip", good);
    ServeList(published());
    EXPECT_THAT(Launch(), HasSubstr("ended in Res_Complete with code 4.")) << test.damage;
    EXPECT_TRUE(Cache() == applied4) << test.damage;
  }
}

// A hostile line: every byte of the archive and of the list changed in turn. Each start applies all of code 4 or none
// of it. FLIP_EVERY_BYTE=1 flips every byte; by default every seventh.
TEST_F(DamagedUpdateTest, AnyFlippedByteOnTheLineGivesAllOfTheUpdateOrNone) {
  const std::string archive = *ReadFile(server.root() / "res/Android/Release/4.zip");
  const std::string list = *ReadFile(server.root() / "res/Android/Release/res_list.json");
  const size_t stride = std::getenv("FLIP_EVERY_BYTE") ? 1 : 7;
  const Files applied3 = {{"bin/main", "3"}, {"bin/x", "3"}, {"UI/a/b", "3"}};
  int whole = 0, none = 0;
  for (const auto& [name, bytes] : {std::pair{"4.zip", archive}, std::pair{"res_list.json", list}}) {
    for (size_t at = 0; at < bytes.size(); at += stride) {
      std::string flipped = bytes;
      flipped[at] ^= 1;
      Restore("applied");
      Serve(name, flipped);
      const std::string log = Launch();
      const bool isApplied = log.find("with code 4.") != std::string::npos;
      // A flip need not do harm, so both outcomes are allowed. The files and the reported code
      // must agree, and the code must be 3 or 4.
      EXPECT_TRUE(isApplied ? Cache() == applied4 : Cache() == applied3 && log.find("with code 3.") != log.npos)
          << name << " at " << at;
      ++(isApplied ? whole : none);
    }
    // The archive must be good again before the list has its turn, so that only one of the two is
    // altered at a time.
    Serve(name, bytes);
  }
  // The counts are for information and are not checked.
  Log::Info("{0} flips gave the whole update, {1} none", whole, none);
}

// Each row: what trickles, and how long the start may wait for it. The game then starts on the code that it has.
TEST_F(DamagedUpdateTest, AServerThatTricklesHoldsTheStartForAMinuteAtMost) {
  // A slow list is given up after about 5 seconds, a slow archive after about 60.
  const std::pair<bool, int> cases[] = {{true, 5}, {false, 60}};
  for (const auto& [isListSlow, seconds] : cases) {
    Restore("applied");
    const TricklingServer trickling(WriteUpdateList(published()),
                                    *ReadFile(server.root() / "res/Android/Release/4.zip"), isListSlow);
    Install(trickling.address());
    const auto start = std::chrono::steady_clock::now();
    const std::string log = Launch([] {
      const RoutineHandle update = RoutineUtility::RunRoutine(ResHelper::InitRes());
      // The frame limit is set well above the longest expected wait, so it is the client's own
      // limit that has to end the update.
      if (!RunFramesUntil([&] { return !update; }, 90 * Time::kFixedClockRate)) Log::Err("the update did not end");
      Log::Info("ended in {0} with code {1}.", ResMonitor::Instance().resUpdateState(),
                ResMonitor::Instance().resCode());
    });
    const auto waited = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
    EXPECT_THAT(log, AllOf(HasSubstr(isListSlow ? "GetResList Error" : "Download of 4.zip failed"),
                           HasSubstr("with code 3."), Not(HasSubstr("did not end"))));
    // The cast cuts to whole seconds, so a wait of 59.8 counts as 59; hence one second less is
    // accepted. The five seconds above leave room for starting the process and for a busy machine.
    EXPECT_GE(waited.count(), seconds - 1) << isListSlow;
    EXPECT_LE(waited.count(), seconds + 5) << isListSlow;
    EXPECT_TRUE(Cache() == (Files{{"bin/main", "3"}, {"bin/x", "3"}, {"UI/a/b", "3"}}));
  }
}

// Each row: what is large, on the disk or on the line, and what the start prints. Its peak stays within 64 MiB of a
// start's that downloads nothing. What is large is made on the disk, sparse where it can be: in this process, its
// pages would count in the peak of the start forked from it.
TEST_F(DamagedUpdateTest, MemoryStaysBoundedWhateverTheSizesOnTheDiskOrOnTheLine) {
  // wait4 gives the usage of this one child, so earlier and larger starts do not count. On Linux
  // ru_maxrss is in kilobytes.
  auto peakKilobytes = [&] {
    rusage usage{};
    int status = -1;
    wait4(Start(&RunUpdate), &status, 0, &usage);
    EXPECT_EQ(status, 0);
    return usage.ru_maxrss;
  };
  Restore("applied");
  // The list names only the code that is already applied, so this start checks its cache and
  // downloads nothing.
  ServeList({published().front()});
  const long baseline = peakKilobytes();

  const std::string archive4 = server.root() / "res/Android/Release/4.zip";
  const auto digestOfZeros = [](uintmax_t size) {
    Sha256 digest;
    const std::string zeros(size_t{1} << 20, '\0');
    // Feeds the zeros in pieces of 1 MiB, with a shorter last one if needed. 700 MiB take 700
    // rounds without being held in this process. The min also keeps the unsigned `left` from going
    // below zero.
    for (uintmax_t left = size; left > 0; left -= std::min<uintmax_t>(left, zeros.size()))
      digest.Add(std::string_view(zeros).substr(0, std::min<uintmax_t>(left, zeros.size())));
    return digest.Finish();
  };
  const auto digestOfFile = [](const std::string& path) {
    Sha256 digest;
    std::optional<PlainFile> file = PlainFile::Open(path);
    std::vector<char> buffer(size_t{1} << 20);
    while (const size_t got = file->Read(buffer)) digest.Add({buffer.data(), got});
    return digest.Finish();
  };
  struct Case {
    const char* what;
    Action make;
    const char* firstStart;
    /// What the start after it prints, where the size is still on the disk.
    const char* secondStart;
  };
  const Case cases[] = {
      {"a reply longer than an entry without a digest says",
       [&] {
         ResListInfo entry = published().back();
         entry.fileSha256.clear();
         // Grows the archive to 128 MiB while the entry keeps the old size, so the reply goes far
         // past what was announced.
         fs::resize_file(archive4, uintmax_t{128} << 20);
         ServeList({published().front(), entry});
       },
       "The reply is longer than", nullptr},
      {"a reply of 1.5 GiB for an entry with neither size nor digest",
       [&] {
         ResListInfo entry = published().back();
         entry.fileSha256.clear();
         entry.fileSize = 0;
         // 3 << 29 is 1610612736 bytes, which is 1.5 GiB. The entry gives no size, so the limit is
         // 102400 bytes.
         MakeSparse(archive4, uintmax_t{3} << 29);
         ServeList({published().front(), entry});
       },
       "The reply is longer than 102400 bytes", nullptr},
      {"a cached file of 700 MiB, whole as listed",
       [&] {
         MakeSparse(folder / "data/_Cache/big", uintmax_t{700} << 20);
         // The size and digest in the line are true, so the cache counts as whole, and the client
         // has to read all 700 MiB to find that out.
         AddToCacheList(Format("{0} {1} big", uintmax_t{700} << 20, digestOfZeros(uintmax_t{700} << 20)));
         ServeList({published().front()});
       },
       "No files need to be updated", "No files need to be updated"},
      {"a listed file of 100 GiB",
       [&] {
         fs::remove(folder / "data/_Cache/bin/x");
         // The size is widened to uintmax_t before the shift, because 100 << 30 does not fit in an
         // int. The list still has the size of the small file.
         MakeSparse(folder / "data/_Cache/bin/x", uintmax_t{100} << 30);
         ServeList({published().front()});
       },
       "(bin/x is damaged or not a file of code 3)", nullptr},
      {"an update of 200 MiB, unpacked and moved, and then in the cache",
       [&] {
         TempFolder work;
         MakeSparse(work / "in/big", uintmax_t{200} << 20);
         work.Write("in/bin/main", "4");
         // Stored without compression, so that the archive is some 200 MiB on the line as well. A
         // failing ASSERT_EQ leaves only this lambda; the case itself goes on.
         ASSERT_EQ(RunShell(Format("cd {0}/in && zip -qr0 -P {1} ../out.zip .", work.path(), ArchivePassword(Entry(4))))
                       .status,
                   0);
         fs::rename(work / "out.zip", archive4);
         ResListInfo entry = Entry(4);
         entry.fileSize = static_cast<int64_t>(fs::file_size(archive4));
         entry.fileSha256 = digestOfFile(archive4);
         ServeList({published().front(), entry});
       },
       "ended in Res_Complete with code 4.", "No files need to be updated"},
  };
  for (const Case& test : cases) {
    Restore("applied");
    // Earlier cases have resized or replaced the archive and the list, so both are made anew
    // before the case changes them.
    Publish(4, {{"bin/main", "4"}, {"UI/a/b", "4"}, {"UI/c", "4"}, {"new/d", "4"}});
    test.make();
    const auto began = std::chrono::steady_clock::now();
    const long peak = peakKilobytes();
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    EXPECT_THAT(*ReadFile(folder / "log"), HasSubstr(test.firstStart)) << test.what;
    // 64 << 10 is 65536 kilobytes, or 64 MiB.
    EXPECT_LT(peak, baseline + (64 << 10)) << test.what << ", against a baseline of " << baseline << " kB";
    Log::Info("{0}: peak {1} kB against {2} kB without a download, in {3} s", test.what, peak, baseline, seconds);
    if (!test.secondStart) continue;
    const long later = peakKilobytes();
    EXPECT_THAT(*ReadFile(folder / "log"), AllOf(HasSubstr(test.secondStart), Not(HasSubstr("does not hold"))))
        << test.what;
    EXPECT_LT(later, baseline + (64 << 10)) << test.what << ", the start after";
    Log::Info("{0}, the start after: peak {1} kB", test.what, later);
  }
}

TEST_F(UpdateTest, UploadsTheNewestLogWithItsLastLineUnderASafeName) {
  // The names sort before and after most others, and both files are an hour old. Picking a log by
  // name would take one of them; only the time of writing leads to the log of this launch.
  for (const char* name : {"A.xlog", "Z.xlog"})
    fs::last_write_time(folder.Write(Format("data/Logs/{0}", name), "old"),
                        fs::file_time_type::clock::now() - std::chrono::hours(1));
  const std::string log = Launch([&] {
    LogHook::HookLogHandler();
    // Newer than the old logs but without the .xlog ending, so it must not be picked.
    folder.Write("data/Logs/newer.txt", "no log");
    // The address for uploads is not known before the update has run, so this call only reports
    // that it is empty.
    ResHelper::UploadRecentLog("early");
    RunUpdate();
    ResHelper::UpLoadLog("gone", "/nowhere");
    Log::Info("the last line");
    // Each slash, backslash and line break becomes an underscore, while dots and the Chinese
    // character stay: "../a\b" with a line break and 中 turns into ".._a_b_中".
    ResHelper::UploadRecentLog("../a\\b\n中");
    // A name of 300 characters must fail with a message and leave no file on the server.
    ResHelper::UploadRecentLog(std::string(300, 'x'));
    // Uploads go on after the call has returned, and the child ends without waiting for them, so
    // frames are pumped until nothing holds the real time. If that takes too long, the missing
    // success line fails the test.
    static_cast<void>(RunFramesUntil([] { return !RealTimeHold::isHeld(); }));
  });
  EXPECT_THAT(
      log, AllOf(HasSubstr("Log address is empty!"), HasSubstr("Log is not exist, path = /nowhere"),
                 HasSubstr("Log[202501010000-.._a_b_中] upload success!"), HasSubstr("xx] upload failed， error = ")));
  // Exactly one file may arrive. It holds the line that was logged just before the upload, so the
  // log has to be written out before it is sent.
  EXPECT_THAT(ReadTree(server.root().path()),
              ElementsAre(Pair("res/Android/Logs/202501010000-.._a_b_中.xlog", HasSubstr("the last line"))));
}

}  // namespace
}  // namespace vostrel
