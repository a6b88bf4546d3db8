// Each launch of the client is a process of its own, forked from a test that has itself used no service.

#include <csignal>
#include <filesystem>
#include <map>

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/env.h"
#include "core/file_utility.h"
#include "core/log_hook.h"
#include "core/routine_utility.h"
#include "engine/assets/bundle_file.h"
#include "engine/assets/sprite.h"
#include "engine/base/files.h"
#include "engine/host/storage_folders.h"
#include "res/res_helper.h"
#include "res/res_mgr.h"
#include "res/res_monitor.h"
#include "support/dev_server.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/shell.h"
#include "support/test_bundles.h"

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

// Maps each file's path relative to the folder to its contents. A missing folder and an empty one
// give the same empty map, and empty directories don't show. An unreadable file appears as "?"
// instead of being left out, so a comparison with the expected files still notices it.
Files ReadTree(const std::string& folder) {
  Files files;
  if (!fs::exists(folder)) return files;
  for (const auto& item : fs::recursive_directory_iterator(folder))
    if (!item.is_directory()) files[item.path().lexically_relative(folder)] = ReadFile(item.path()).value_or("?");
  return files;
}

// Continues the search behind the inserted text, so a replacement that itself contains the pattern
// is not replaced again. The pattern must not be empty, because an empty one matches at every
// position and the loop would never end.
std::string Replaced(std::string text, std::string_view from, std::string_view to) {
  for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
    text.replace(at, from.size(), to);
  return text;
}

// The default body of a launch. The handle turns false once the routine is over. The closing line
// is logged even if the wait fails, and most tests read the final state and code from it.
void RunUpdate() {
  const RoutineHandle update = RoutineUtility::RunRoutine(ResHelper::InitRes());
  if (!RunFramesUntil([&] { return !update; })) Log::Err("the update did not end");
  Log::Info("ended in {0} with code {1}.", ResMonitor::Instance().resUpdateState(), ResMonitor::Instance().resCode());
}

class UpdateTest : public testing::Test {
 protected:
  // The members are built before this body runs, so the server already has an address to write
  // into the installed version file. The package starts at version 7 with resource code 2, the
  // code that launches report until an archive is applied.
  explicit UpdateTest(std::vector<std::string> serverOptions = {}) : server(std::move(serverOptions)) {
    folder.Write("package/builtin/Internal/Env/env.json", "{}");
    WriteScrambled("package/abd.json", "{}");
    Install(server.address());
  }

  // Takes the text by value because EncodeBuffer changes its argument in place.
  void WriteScrambled(std::string_view name, std::string text) const {
    FileUtility::EncodeBuffer(text);
    folder.Write(name, text);
  }
  // Can be called again between launches to change the server address. Keeping the build time
  // leaves the next launch a Normal one, while a different build time makes it a Cover launch that
  // drops earlier updates.
  void Install(const std::string& address, int buildTime = 100) const {
    WriteScrambled(
        "package/builtin/VersionTag.txt",
        Format(R"({{"version": 7, "resVersion": 2, "httpsAddress": "{0}", "resDir": "res", "buildTime": {1}}})",
               address, buildTime));
  }

  // The size is a nominal 1000, whatever the archive really weighs, so two pending entries add up
  // to 2000 in the progress test. The password is derived from the entry too, which ties an
  // archive to its code.
  static ResListInfo Entry(int code) { return {7, code, Format("{0}.zip", code), 0, 1000}; }

  /// An archive from the `zip` program, not from our own packing tool.
  static std::string Zip(int code, const Files& files, std::string_view options = "") {
    TempFolder work;
    for (const auto& [name, bytes] : files) work.Write("in/" + name, bytes);
    // With -y, zip stores this link as a link. Without that option it would follow it and pack the
    // contents of /tmp.
    fs::create_symlink("/tmp", work / "in/link");
    const auto command =
        Format("cd {0}/in && zip -qry {1} -P {2} ../out.zip .", work.path(), options, ArchivePassword(Entry(code)));
    EXPECT_EQ(RunShell(command).status, 0);
    return *ReadFile(work / "out.zip");
  }
  void Serve(std::string_view name, std::string_view bytes) const {
    server.root().Write(Format("res/Android/Release/{0}", name), bytes);
  }
  void ServeList(const std::vector<ResListInfo>& list) const { Serve("res_list.json", WriteUpdateList(list)); }
  // The list grows with each call, in call order, and is served anew. A test that needs another
  // list must call ServeList afterwards, since the next Publish overwrites it.
  void Publish(int code, const Files& files) {
    Serve(Entry(code).resName, Zip(code, files));
    _published.push_back(Entry(code));
    ServeList(_published);
  }

  // The caller gets the process id and has to reap it with waitpid. The child works on a copy of
  // the fixture's memory, so only files carry results back, and an expectation that failed inside
  // the body would not reach the parent.
  pid_t Start(const Action& body) const {
    const pid_t child = fork();
    if (child != 0) return child;
    Time::UseFixedClock();
    StorageFolders::Set(folder / "package", folder / "data");
    LogCapture log;
    EngineLog::SetHandler([](LogKind, std::string_view) {});
    Guarded(body);
    std::string lines;
    for (const std::string& line : log.lines())
      if (!line.starts_with("Write file")) lines += line + "\n";
    // Must come before _exit, which runs no destructors. That also leaves the child's copies of
    // the server and the folder alone, as cleaning up is the parent's business.
    WriteFile(folder / "log", lines);
    // Without a quit, so that only what the update itself saved survives.
    _exit(0);
  }
  /// Returns the launch's log.
  std::string Launch(const Action& body = &RunUpdate) const {
    // Starts at -1 so that a failed waitpid can't pass for a normal exit. The status check matters
    // for the log as well: a child that dies early leaves the file of the previous launch in
    // place.
    int status = -1;
    waitpid(Start(body), &status, 0);
    EXPECT_EQ(status, 0);
    return ReadFile(folder / "log").value_or("");
  }

  Files Cache() const { return ReadTree(folder / "data/_Cache"); }

  DevServer server;
  TempFolder folder;

 private:
  std::vector<ResListInfo> _published;
};

TEST_F(UpdateTest, AppliesArchivesOnceAndAnotherBuildStartsAfresh) {
  Publish(3, {{"bin/a", "3"}, {"bin/b", "3"}, {"empty", ""}});
  Publish(4, {{"bin/a", "4"}, {"UI/深/c", std::string(200'000, 'c')}});
  EXPECT_THAT(Launch(), AllOf(HasSubstr("launchType:Fitst, version:7, resCode:2, isDebug =False, https = " +
                                        server.address() + "/res/Android/Release/\n"),
                              HasSubstr("ended in Res_Complete with code 4.")));
  // Archive 4 is laid over archive 3: "bin/a" is replaced, while "bin/b" and the empty file remain
  // from the earlier one.
  const Files updated = {{"bin/a", "4"}, {"bin/b", "3"}, {"empty", ""}, {"UI/深/c", std::string(200'000, 'c')}};
  // Compared inside EXPECT_TRUE, so a failure doesn't print the 200,000-byte value.
  EXPECT_TRUE(Cache() == updated);
  EXPECT_THAT(ReadTree(folder / "data/_Tmp"), IsEmpty());

  EXPECT_THAT(Launch(), AllOf(HasSubstr("launchType:Normal, version:7, resCode:4"), Not(HasSubstr("Begin download")),
                              HasSubstr("[ResMonitor] No files need to be updated...")));
  EXPECT_TRUE(Cache() == updated);

  // With the server gone, only local state counts. The planted leftovers look like a finished
  // download of code 5, yet they belong to the previous build, so the launch must ignore the
  // marker, empty the cache and fall back to the package's code 2.
  server.Stop();
  Install(server.address(), 101);
  folder.Write("data/_Tmp/Update/stale", "");
  folder.Write("data/_Tmp/Update.complete", "5");
  EXPECT_THAT(Launch(), AllOf(HasSubstr("launchType:Cover"), HasSubstr("GetResList Error-->StatusCode：0， Message："),
                              HasSubstr("ended in Res_Complete with code 2.")));
  EXPECT_THAT(Cache(), IsEmpty());
  // The Cover launch has recorded the new build, so the same package now starts normally.
  EXPECT_THAT(Launch(), HasSubstr("launchType:Normal, version:7, resCode:2"));
}

TEST_F(UpdateTest, OnlyNewerEntriesCountAndTheListIsTakenInItsOwnOrder) {
  for (int code : {3, 5}) Publish(code, {{"last", std::to_string(code)}});
  // Code 9 belongs to the older version 6 and code 2 is already installed. Both carry the force
  // flag, so counting either one would show. What remains is 5 and then 3, in list order, so
  // "last" ends up as "3".
  ServeList({Entry(5), {6, 9, "older.zip", kResForceFlag}, {8, 2, "known.zip", kResForceFlag}, Entry(3)});
  EXPECT_THAT(Launch(), HasSubstr("[ResMgr] Res code is Error：3, 5\n"));
  EXPECT_THAT(Cache(), ElementsAre(Pair("last", "3")));

  Publish(6, {{"last", "6"}});
  // The forced entry of version 8 stops the launch before code 6 is downloaded. The reported 5
  // also shows that applying archive 3 last did not lower the recorded code.
  ServeList({Entry(6), {8, 7, "", kResForceFlag}});
  EXPECT_THAT(Launch(), AllOf(HasSubstr("ended in Res_ForceUpdate with code 5."), Not(HasSubstr("Begin download"))));
}

// The installed manifest is empty, so the link from A to B comes only from the downloaded one. The
// sprite in A takes its texture from B, and the logged width of 7 is that of the PNG packed there.
TEST_F(UpdateTest, UpdatedBundlesAndTheirManifestServeTheSameLaunch) {
  const BundleSeal seal = {Env().ABFileOffset, Env().ABEncryptKey};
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
  const std::string log = Launch([] {
    ResMonitor& monitor = ResMonitor::Instance();
    std::string story;
    // Starts at -1 so that the first report, 0, counts as a change. Repeated values are dropped,
    // and the remainder test keeps only 0, 1000 and 2000, the boundaries of the two nominal sizes.
    int64_t lastDone = -1;
    monitor.OnResStateChanged([&](ResUpdateState state) { story += Format("{0} ", state); });
    monitor.OnShowUpdateConfirmDialog([&](int64_t bytes) { story += Format("ask:{0} ", bytes); });
    monitor.OnDownProgress = [&](int64_t done, int64_t total) {
      if (std::exchange(lastDone, done) != done && done % 1000 == 0) story += Format("{0}/{1} ", done, total);
    };
    const RoutineHandle update = RoutineUtility::RunRoutine(ResHelper::InitRes());
    if (!RunFramesUntil([&] { return monitor.resUpdateState() == ResUpdateState::Res_WaitConfirm; })) return;
    // Nothing may be added to the story during this wait, because the download needs consent.
    // After ResumeUpdateRes the state changes, but "unhurried" has to come before "0/2000", so no
    // progress is reported in the first 0.4 seconds.
    RunSeconds(2.5f);
    monitor.ResumeUpdateRes();
    RunSeconds(0.4f);
    story += "unhurried ";
    if (!RunFramesUntil([&] { return !update; })) return;
    // Once the update is complete, another run must be over at once and return a handle that is
    // already false.
    if (RoutineUtility::RunRoutine(ResHelper::InitRes())) story += "ran twice";
    Log::Info(story);
  });
  EXPECT_THAT(log,
              HasSubstr("Res_InitEnv Res_CheckVersion Res_CheckResCode Res_WaitConfirm ask:2000 Res_DownLoad unhurried "
                        "0/2000 1000/2000 2000/2000 Res_Complete \n"));
}

TEST_F(UpdateTest, UnsafeEntriesWriteNothing) {
  // The names are patched into the finished archive, so each placeholder has exactly the length of
  // its replacement. Otherwise the lengths and offsets in the zip headers would no longer fit.
  const std::string absolute = folder / "evil";
  const std::string placeholder(absolute.size(), 'Q');
  std::string archive =
      Zip(3, {{"XX_evil", ""}, {"YY_YY_YY_evil", ""}, {placeholder, ""}, {"a_b", "kept"}, {"c_XX_d", "kept"}});
  // The first three would land outside the target and are skipped without failing the archive. The
  // last two stay inside once resolved: "a\b" becomes "a/b", and "c/../d" becomes "d".
  const std::pair<std::string, std::string> names[] = {{"XX_evil", "../evil"},
                                                       {"YY_YY_YY_evil", "..\\..\\..\\evil"},
                                                       {placeholder, absolute},
                                                       {"a_b", "a\\b"},
                                                       {"c_XX_d", "c/../d"}};
  for (const auto& [from, to] : names) archive = Replaced(archive, from, to);
  Serve("3.zip", archive);
  ServeList({Entry(3)});

  EXPECT_THAT(Launch(), HasSubstr("ended in Res_Complete with code 3."));
  EXPECT_THAT(Cache(), ElementsAre(Pair("a/b", "kept"), Pair("d", "kept")));
  // Searches the test's whole folder, not just the cache, since three steps up from
  // data/_Tmp/Update lead to its root.
  EXPECT_THAT(ReadTree(folder.path()), Not(testing::Contains(testing::Key(HasSubstr("evil")))));
}

// The server cuts a response off after 20,000 bytes. The small archives fit below that, while the
// stored 30,000-byte one breaks off after its status 200 has arrived.
class UpdateOnAPoorLine : public UpdateTest {
 protected:
  UpdateOnAPoorLine() : UpdateTest({"--drop-after", "20000"}) {}
};

// Code 5 is intact and listed behind 4 throughout. As long as 4 fails, 5 must not be applied
// either, and code, cache and temporary folder must look as they did after archive 3.
TEST_F(UpdateOnAPoorLine, ABadArchiveChangesNothingAndStopsThoseBehindIt) {
  const Files good = {{"a", "3"}, {"folder/b", "3"}};
  Publish(3, good);
  Launch();
  Publish(4, {{"a", "4"}});
  Publish(5, {{"a", "5"}});

  const Files next = {{"a", "4"}, {"z", std::string(12'345, 'z')}};
  // Stored uncompressed, so the middle of the archive lies within the 12,345 bytes of "z".
  // Flipping a bit there leaves the headers readable and only the checksum wrong.
  const std::string stored = Zip(4, next, "-0");
  std::string flipped = stored;
  flipped[flipped.size() / 2] ^= 1;
  // Cutting 30 bytes removes the 22-byte end record that marks a zip. Zip(9, ...) uses another
  // entry's password. 39 30 00 00 is 12,345 in little-endian order and is lowered to 16, with
  // explicit lengths because of the zero bytes. "folder" as a file and "a/b" under the file "a"
  // both clash with what archive 3 put into the cache.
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
  auto expectFailure = [&](const std::string& log, const char* reason) {
    EXPECT_THAT(log, AllOf(HasSubstr(reason), HasSubstr("ended in Res_DownLoad with code 3.")));
    EXPECT_EQ(Cache(), good) << reason;
    EXPECT_THAT(ReadTree(folder / "data/_Tmp"), IsEmpty()) << reason;
  };
  for (const auto& [archive, reason] : cases) {
    Serve("4.zip", archive);
    expectFailure(Launch(), reason);
  }

  Serve("4.zip", stored);
  // Stands in for a full disk with a limit of 5000 bytes per file, which "z" exceeds. SIGXFSZ has
  // to be ignored, or the write would kill the process instead of returning an error. The limit
  // dies with the child, but it also covers the log that Start writes afterwards.
  auto onAFullDisk = [] {
    const rlimit limit{5000, 5000};
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limit);
    RunUpdate();
  };
  expectFailure(Launch(onAFullDisk), "File too large");
  EXPECT_THAT(Launch(), HasSubstr("ended in Res_Complete with code 5."));
}

// In each case the client carries on with the package's own resources and still completes with
// code 2. The first launch gets a 404 because no list has been served yet.
TEST_F(UpdateTest, AMalformedListOrAnUntrustedServerCountsAsUnreachable) {
  const auto unreachable = AllOf(HasSubstr("GetResList Error"), HasSubstr("ended in Res_Complete with code 2."));
  EXPECT_THAT(Launch(), AllOf(unreachable, HasSubstr("StatusCode：404")));
  // Each list is copied because it is scrambled in place. The scrambling is correct, so it is the
  // content that gets rejected: wrong shapes, a string for a number, a negative size.
  for (std::string list : {"", "{}", "[1]", R"([{"resCode": "3"}])", R"([{"fileSize": -1}])"}) {
    FileUtility::EncodeBuffer(list);
    Serve("res_list.json", list);
    EXPECT_THAT(Launch(), unreachable);
  }

  const DevServer selfSigned({"--certificate", MakeCertificate(folder)});
  Install(selfSigned.address());
  EXPECT_THAT(Launch(), AllOf(unreachable, HasSubstr("self-signed")));
}

// The error shows up in the log while the process still exits with 0, as Launch demands. The data
// folder must not even be created.
TEST_F(UpdateTest, ABadVersionFileFailsBeforeAnythingIsTouched) {
  WriteScrambled("package/builtin/VersionTag.txt", R"({"version": "7"})");
  EXPECT_THAT(Launch(), HasSubstr("DataError: VersionTag.txt: version"));
  fs::remove(folder / "package/builtin/VersionTag.txt");
  EXPECT_THAT(Launch(), HasSubstr("DataError: VersionTag.txt: not found"));
  EXPECT_FALSE(fs::exists(folder / "data"));
}

// Both archives hold the same 400 names with different contents, so a cache that mixes the two
// equals neither map.
TEST_F(UpdateTest, AfterAKillAtAnyMomentAnOfflineStartSeesAllOfAnArchiveOrNone) {
  Files before, after;
  for (int i = 0; i < 400; ++i) {
    before[Format("bin/{0}", i)] = "old";
    after[Format("bin/{0}", i)] = "new";
  }
  Publish(3, before);
  Launch();
  fs::copy(folder / "data", folder / "snapshot", fs::copy_options::recursive);
  Publish(4, after);

  auto exists = [&](const char* name) { return fs::exists(folder / "data/_Tmp/" + name); };
  auto moved = [&](int file) { return ReadFile(folder / Format("data/_Cache/bin/{0}", file)) == "new"; };
  // In the order an update passes through them: staging begun, half unpacked, marker written,
  // first files moved, move under way, marker removed. Several files are tried for the first move
  // because the order of moving is not fixed.
  const Delegate<bool()> moments[] = {
      [&] { return exists("Update"); },          [&] { return exists("Update/bin/200"); },
      [&] { return exists("Update.complete"); }, [&] { return moved(1) || moved(2) || moved(3); },
      [&] { return moved(100) && moved(200); },  [&] { return moved(399) && !exists("Update.complete"); },
  };
  for (const auto& hasCome : moments) {
    // Each round starts from the snapshot taken after archive 3. The address is restored too,
    // since the previous round ended with an unreachable one.
    fs::remove_all(folder / "data");
    fs::copy(folder / "snapshot", folder / "data", fs::copy_options::recursive);
    Install(server.address());
    const pid_t client = Start(&RunUpdate);
    bool hasEnded = false;
    while (!hasEnded && !hasCome()) hasEnded = waitpid(client, nullptr, WNOHANG) == client;
    // A client that finished before its moment was seen has already been reaped, so its id must
    // not be used again. After a kill, the wait ensures the process is gone before the next launch
    // opens the same files.
    if (!hasEnded && kill(client, SIGKILL) == 0) waitpid(client, nullptr, 0);

    // The build time stays the same, so this is a Normal start that can finish the update only
    // from what is on disk. The recorded code and the cache must agree: code 4 with all new files,
    // or else all old ones.
    Install("http://127.0.0.1:1");
    const bool isRecorded = Launch().find("with code 4.") != std::string::npos;
    EXPECT_TRUE(Cache() == (isRecorded ? after : before)) << "moment " << &hasCome - moments;
    EXPECT_THAT(ReadTree(folder / "data/_Tmp"), IsEmpty());
  }
}

// The marker holds the code to record once the move is done. Staged files without it are dropped
// and the code stays 2. With it, the move resumes beside a file that was already moved, and the
// following launch starts from code 3.
TEST_F(UpdateTest, AStartFinishesAMarkedMoveAndDiscardsAnUnmarkedOne) {
  Launch();
  folder.Write("data/_Tmp/Update/unmarked", "");
  EXPECT_THAT(Launch(), HasSubstr("with code 2."));
  folder.Write("data/_Cache/moved", "");
  folder.Write("data/_Tmp/Update/staged", "");
  folder.Write("data/_Tmp/Update.complete", "3");
  Launch();
  EXPECT_THAT(Cache(), ElementsAre(Pair("moved", ""), Pair("staged", "")));
  EXPECT_THAT(Launch(), HasSubstr("launchType:Normal, version:7, resCode:3"));
}

TEST_F(UpdateTest, UploadsTheNewestLogWithItsLastLineUnderASafeName) {
  // Dated an hour back, so the log written by the launch itself is the newest .xlog. The later
  // newer.txt must be passed over because of its extension.
  for (const char* name : {"A.xlog", "Z.xlog"})
    fs::last_write_time(folder.Write(Format("data/Logs/{0}", name), "old"),
                        fs::file_time_type::clock::now() - std::chrono::hours(1));
  const std::string log = Launch([&] {
    LogHook::HookLogHandler();
    folder.Write("data/Logs/newer.txt", "no log");
    // Comes before the update has run, when no upload address is known yet, so this call only logs
    // that the address is empty.
    ResHelper::UploadRecentLog("early");
    RunUpdate();
    ResHelper::UpLoadLog("gone", "/nowhere");
    Log::Info("the last line");
    // Slash, backslash and line break each become "_", while the dots and the Chinese character
    // stay: "../a\b", a line break and "中" give ".._a_b_中". The prefix comes from the fixed clock.
    ResHelper::UploadRecentLog("../a\\b\n中");
    ResHelper::UploadRecentLog(std::string(300, 'x'));
    // Uploads go on after the call returns, and the process exits as soon as this body ends, so it
    // has to wait for them. The result is dropped because an unfinished upload shows up as a
    // missing log line.
    static_cast<void>(RunFramesUntil([] { return !RealTimeHold::isHeld(); }));
  });
  EXPECT_THAT(
      log, AllOf(HasSubstr("Log address is empty!"), HasSubstr("Log is not exist, path = /nowhere"),
                 HasSubstr("Log[202501010000-.._a_b_中] upload success!"), HasSubstr("xx] upload failed， error = ")));
  // Exactly one file may have arrived. It must contain the line logged just before the upload, so
  // pending output has to be written out before the log is read.
  EXPECT_THAT(ReadTree(server.root().path()),
              ElementsAre(Pair("res/Android/Logs/202501010000-.._a_b_中.xlog", HasSubstr("the last line"))));
}

}  // namespace
}  // namespace vostrel
