// The client as a program: its exit statuses, its signals, and the sample.

#include "app/boot/client.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>

#include <gmock/gmock.h>

#include "app/services/game_init_state.h"
#include "engine/base/files.h"
#include "engine/base/format.h"
#include "engine/loop/frame.h"
#include "engine/loop/time.h"
#include "events/event_mgr.h"
#include "support/dev_server.h"
#include "support/folders.h"
#include "support/shell.h"
#include "support/special_files.h"
#include "ui/windows/ui_mgr.h"

namespace vostrel {
namespace {

using testing::HasSubstr;

// Packs a fresh sample into a temporary folder for each test, and holds the pieces from which the
// tests join their command lines. The pieces end in a space so that they can simply be added up.
// Members are initialized in the order of their declaration and before the constructor's body, so
// `folder` must stay ahead of those that use it.
class Client : public testing::Test {
 protected:
  /// The sample without its resource server, which may be running and would make the launch panel wait for a tap.
  Client() {
    folder.Write("offline/builtin/VersionTag.txt", "{}");
    // `/` binds tighter than `+`, so the space inside the literal after `folder /` ends that
    // argument in the shell command. The same form recurs throughout these tests.
    const std::string pack = "'" + BuildFolder() + "/bin/vostrel-pack' build " + folder / "offline " + package;
    EXPECT_EQ(RunShell(pack + " --base '" + BuildFolder() + "/sample'").status, 0);
  }

  TempFolder folder;
  std::string package = folder / "sample";
  std::string client = "'" + BuildFolder() + "/bin/vostrel' --headless ";
  std::string sample = "--package " + package + " ";
  std::string data = "--data " + folder / "data ";
};

TEST_F(Client, RunsTheSampleAndRemembersBetweenRuns) {
  // Both runs use one data folder, so the second can count on from what the first one stored.
  for (const char* launch : {"Launch 1 on Android, in English", "Launch 2"}) {
    const Outcome outcome = RunShell(client + sample + data + "--fixed-clock --frames 200 --verbose");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_THAT(outcome.output, testing::AllOf(HasSubstr(launch), HasSubstr("The sample is running")));
  }
}

// Runs the client inside the test's own process, where its events and frames can be watched
// directly and not just through its output.
TEST_F(Client, BuildsTheUiRootAsItLoadsAndRaisesItsStatesInTheOrderOfTheStages) {
  // Static, so that the lambdas can reach it without a capture and it outlives the test's body, as
  // the registered handlers may.
  static std::vector<int> heard;
  EventMgr::Register(EventId::CS_InitStateChange,
                     [](GameInitState state) { heard.push_back(static_cast<int>(state)); });
  EventMgr::Register(EventId::CS_OnInitComplete, [] { heard.push_back(EventId::CS_OnInitComplete); });
  AddFrameHook(FramePhase::Input, [] { EXPECT_NE(UIMgr::uiRoot(), nullptr) << "in frame " << Time::frameCount(); });
  // Gives options in both spellings, with the value as the next argument and after an equals sign.
  const char* argv[] = {"vostrel",    "--package",     package.c_str(), "--data", folder.path().c_str(),
                        "--headless", "--fixed-clock", "--frames=200"};
  EXPECT_EQ(RunClient(std::size(argv), argv), 0);
  // Compares the whole list in order, so a missing, repeated or extra state fails too. The numbers
  // do not rise steadily: 7 comes before 5, and 10 before 8.
  EXPECT_THAT(heard, testing::ElementsAre(2, 3, 4, 7, 5, 10, 8, 9, 11, 5151));
}

// Moves on by one character after each find, so overlapping finds count: "aa" occurs twice in
// "aaa".
size_t CountOf(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST_F(Client, ShowsTheLogsProblemsOnStandardErrorAllOfItWhenVerboseAndNothingWhenQuiet) {
  struct Case {
    const char* option;
    size_t paths;
    bool hasProblems;
    bool hasInformation;
  };
  // Just the beginning of the line, since the rest of the log's file name differs from run to run.
  // This is an information line that appears even without `--verbose`.
  const std::string path = "[I] The log is " + folder / "data/Logs/LOG_";
  for (const auto& [option, paths, hasProblems, hasInformation] :
       {Case{"", 1, true, false}, Case{"--verbose", 1, true, true}, Case{"--quiet", 0, false, false}}) {
    // Without an update server the resource stage logs an error and goes on.
    const Outcome outcome = RunShell(client + sample + data + "--fixed-clock --frames 100 " + option);
    EXPECT_EQ(outcome.status, 0) << option;
    EXPECT_EQ(CountOf(outcome.output, path), paths) << option << outcome.output;
    EXPECT_EQ(CountOf(outcome.output, "[E] GetResList Error") > 0, hasProblems) << option << outcome.output;
    EXPECT_EQ(CountOf(outcome.output, "[I] Debug--->False") > 0, hasInformation) << option << outcome.output;
    if (!hasProblems) {
      // The counts above look for known lines only; this proves that nothing else was printed
      // either.
      EXPECT_EQ(outcome.output, "") << option;
    }
  }
}

TEST_F(Client, FailsWithOneLineAndItsStatus) {
  struct Case {
    std::string arguments;
    int status;
    const char* text;
  };
  const std::string torn = folder / "torn";
  std::filesystem::copy(package, torn, std::filesystem::copy_options::recursive);
  // The closing brace is missing, so the file is there but cannot be parsed.
  WriteFile(torn + "/builtin/Internal/Env/env.json", R"({"TextFileRTRD": "bin")");
  // Status 2 answers a command line that is refused, and 1 a start that fails later. The temporary
  // folder as a package gives 1, because it exists but is no package, and so does a data folder
  // placed beneath a plain file, where none can be created.
  for (const auto& [arguments, status, text] : {
           Case{data, 2, "--package is required"},
           Case{data + "--package " + folder / "none", 2, "does not exist"},
           Case{data + "--package " + SourceFolder() + "/sample", 2, "is a source tree"},
           Case{sample + data + "--size 750", 2, "WIDTHxHEIGHT"},
           Case{sample + data + "--size 0x5", 2, "WIDTHxHEIGHT"},
           Case{sample + data + "--frames -1", 2, "--frames"},
           Case{sample + data + "--bogus", 2, "--bogus"},
           Case{sample + data + "--quiet --verbose", 2, "excludes"},
           Case{sample + "--data " + folder.Write("file", "") + "/data", 1, "file/data"},
           Case{data + "--package " + folder.path(), 1, "Base Init Failed!"},
           Case{data + "--package " + torn, 1,
                "Base Init Failed! Env asset is not found! Internal/Env/env: not valid JSON"},
       }) {
    const Outcome outcome = RunShell(client + arguments);
    EXPECT_EQ(outcome.status, status) << arguments;
    EXPECT_THAT(outcome.output, HasSubstr(text));
    // Exactly one line break, so no usage text or log line may come with the message.
    EXPECT_EQ(std::ranges::count(outcome.output, '\n'), 1) << outcome.output;
  }
}

TEST_F(Client, AForcedUpdateEndsTheStartUpWithoutQuitting) {
  const DevServer server;
  const std::string pack = "'" + BuildFolder() + "/bin/vostrel-pack' ";
  // Packs the same source twice, with only the version tag rewritten in between, so that the two
  // packages differ by their version.
  for (const std::string version : {"1", "2"}) {
    folder.Write("source/builtin/VersionTag.txt",
                 Format(R"({{"version": {0}, "resVersion": {0}, "httpsAddress": "{1}", "resDir": "res"}})", version,
                        server.address()));
    RunShell(Format("{0} build {1} {2} --base '{3}/sample'", pack, folder / "source", folder / version, BuildFolder()));
  }
  // The update goes from 1 to 2 and lands below `res` on the server, the `resDir` that the tags
  // name.
  RunShell(Format("{0} update {1}/1 {1}/2 {2} --force", pack, folder.path(), server.root() / "res/Android/Release"));

  // Starts the older package, which has to learn of the newer one from the server.
  const Outcome outcome = RunShell(client + data + "--fixed-clock --frames 500 --verbose --package " + folder / "1");
  EXPECT_EQ(outcome.status, 0);
  // The missing `Lang Init` shows that the start-up did not go on to that stage after the update
  // was found.
  EXPECT_THAT(outcome.output, testing::AllOf(HasSubstr("Res Init Succ，version = 0.0.1, resCode = 0.0.1"),
                                             HasSubstr("需要下载新包！"), Not(HasSubstr("Lang Init"))));
}

TEST_F(Client, QuitsCleanlyOnASignal) {
  for (const std::string signal : {"INT", "TERM"}) {
    // A log for each signal, or the second round would find the first round's `Base Init` and send
    // its signal too early.
    const std::string log = folder / signal;
    // Waits for `Base Init` in the log or for the client's end, so an early death cannot hang the
    // loop. After the signal `tail --pid` waits for the exit, for 60 s at most. The `&&` chain
    // yields 0 only if the client ended in time with status 0, and only then prints the log. A
    // shell without job control starts background commands with SIGINT ignored, so the client must
    // set its own handler for INT to work.
    const Outcome outcome =
        RunShell(client + sample + data + "--verbose --frames 3000 2>" + log + " & " + "until grep -qs 'Base Init' " +
                 log + " || ! kill -0 $!; do sleep 0.05; done; " + "kill -" + signal +
                 " $!; timeout 60 tail --pid $! -s 0.05 -f /dev/null && wait $! && cat " + log);
    EXPECT_EQ(outcome.status, 0) << signal;
    EXPECT_THAT(outcome.output, HasSubstr("OnApplicationQuit!"));
  }
}

TEST_F(Client, ASignalInterruptsAScriptThatNeverEndsAndASecondOneKills) {
  // `pcall` catches the error that the first signal raises, and the outer loop starts over. The
  // script thus survives any interruption, and only a second signal can end the client.
  folder.Write("stubborn/data/LuaScript/main.lua",
               "print('looping')\nwhile true do local _, failure = pcall(function() while true do end end) "
               "print(failure) end\n");
  const std::string pack = "'" + BuildFolder() + "/bin/vostrel-pack' build " + folder / "stubborn " + package;
  // The suffix joins the path, so this package stands beside the sample that it is built on.
  ASSERT_EQ(RunShell(pack + "-stubborn --base " + package).status, 0);
  const std::string log = folder / "log";
  // For at most 20 s, and not beyond the client's end.
  const std::string waitFor =
      "for i in $(seq 400); do grep -qs '{0}' " + log + " || ! kill -0 $! && break; sleep 0.05; done; ";
  // The second signal waits until the first has shown in the log. Sent at once, it could merge
  // with the first, as a pending signal is not queued twice.
  const Outcome outcome =
      RunShell(client + "--package " + package + "-stubborn " + data + "--verbose 2>" + log + " & " +
               Format(waitFor, "looping") + "kill -INT $!; " + Format(waitFor, "the script was interrupted") +
               "kill -INT $!; timeout 10 tail --pid $! -s 0.05 -f /dev/null; wait $!; echo $?");
  // A shell reports death by a signal as 128 plus its number: 130 is 128 + 2, for SIGINT.
  EXPECT_THAT(outcome.output, testing::EndsWith("130\n"));
  EXPECT_THAT(ReadFile(log).value_or(""), HasSubstr("main.lua:2: the script was interrupted"));
}

/// Every file under the folder with its bytes and its time of last change.
std::map<std::string, std::string> Snapshot(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& item : std::filesystem::recursive_directory_iterator(folder)) {
    const auto changed = item.last_write_time().time_since_epoch().count();
    // The time is kept along with the bytes, so a file rewritten with the same content still
    // counts as changed. A "?" stands for a file that cannot be read.
    files[item.path()] = Format("{0} {1}", changed, item.is_regular_file() ? ReadFile(item.path()).value_or("?") : "");
  }
  return files;
}

TEST_F(Client, OfTwoClientsStartedTogetherOnOneDataFolderOneRunsAndTheOtherSaysWhy) {
  const std::string start = client + sample + data + "--frames 100 ";
  // Each client writes to its own file, and `$!` is saved right after each start because the next
  // start replaces it. The statuses are printed in the order of the starts.
  const Outcome outcome = RunShell(start + "2>" + folder / "1 & one=$!; " + start + "2>" + folder / "2 & two=$!; " +
                                   "wait $one; echo $?; wait $two; echo $?");
  // Either client may win the race, but exactly one has to.
  ASSERT_THAT(outcome.output, testing::AnyOf("0\n1\n", "1\n0\n"));
  // "0" then "1" means that the second client was refused, so its message is in file 2.
  const std::string refused = ReadFile(folder / (outcome.output == "0\n1\n" ? "2" : "1")).value_or("");
  EXPECT_EQ(refused, "vostrel: the data folder " + folder / "data is in use by another client\n");
}

TEST_F(Client, AStartAfterAClientWasKilledRuns) {
  const std::string log = folder / "killed";
  const Outcome killed =
      RunShell(client + sample + data + "--verbose --frames 100000 2>" + log + " & " + "until grep -qs 'Base Init' " +
               log + " || ! kill -0 $!; do sleep 0.05; done; " + "kill -KILL $!; wait $!; echo $?");
  // 137 is 128 + 9, for SIGKILL, which leaves the client no chance to clean up.
  EXPECT_THAT(killed.output, testing::EndsWith("137\n"));
  // The lock file outlives the killed client, so the start below shows that the file's mere
  // presence does not block a new one.
  EXPECT_EQ(KindAt(folder / "data/client.lock"), PathKind::File);
  const Outcome outcome = RunShell(client + sample + data + "--fixed-clock --frames 200 --verbose");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_THAT(outcome.output, HasSubstr("The sample is running"));
}

// While another process holds the folder, a start changes nothing in it: not the log, the preferences or the cache.
TEST_F(Client, AStartOnAFolderInUseTouchesNothingInIt) {
  // A complete run first, so that the folder holds real files that a second start could change.
  ASSERT_EQ(RunShell(client + sample + data + "--fixed-clock --frames 200").status, 0);
  const auto before = Snapshot(folder / "data");
  ASSERT_TRUE(before.contains(folder / "data/preferences.json"));
  // `flock` holds the lock for as long as the client runs as its child, so the client finds the
  // folder taken by another process.
  const Outcome outcome = RunShell("flock -n " + folder / "data/client.lock " + client + sample + data +
                                   "--fixed-clock --frames 200 --verbose");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.output, "vostrel: the data folder " + folder / "data is in use by another client\n");
  // A plain comparison, so a failure does not print the bytes of every file.
  EXPECT_TRUE(Snapshot(folder / "data") == before);
}

// Each: what stands where the lock file belongs. The start refuses it in one line and opens nothing through it.
TEST_F(Client, ALockFileThatIsNotAPlainFileStopsTheStartInOneLine) {
  const std::string lock = folder / "data/client.lock";
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"a link to nowhere", [&] { std::filesystem::create_symlink(folder / "nowhere", lock); }},
      {"a link to a file", [&] { std::filesystem::create_symlink(folder.Write("target", "kept"), lock); }},
      {"a FIFO", [&] { MakeFifo(lock); }},
      {"a folder", [&] { std::filesystem::create_directories(lock); }},
  };
  for (const auto& [what, make] : cases) {
    // Each case starts from an empty data folder, so the odd lock file is the only thing in it.
    std::filesystem::remove_all(folder / "data");
    std::filesystem::create_directories(folder / "data");
    make();
    // Opening a FIFO can block until its other end is opened. The time limit turns such a hang
    // into a status other than 1.
    const Outcome outcome = RunShell("timeout 60 " + client + sample + data + "--fixed-clock --frames 200");
    EXPECT_EQ(outcome.status, 1) << what;
    EXPECT_THAT(outcome.output, HasSubstr(lock)) << what;
    EXPECT_EQ(std::ranges::count(outcome.output, '\n'), 1) << what << outcome.output;
    // Creating a file through the dangling link would make this one appear.
    EXPECT_FALSE(std::filesystem::exists(folder / "nowhere")) << what;
    // The target exists only from the second case on; before that `value_or` lets its absence
    // pass.
    EXPECT_EQ(ReadFile(folder / "target").value_or("kept"), "kept") << what;
    // The preferences must not be there either, so the start has to stop before it writes them.
    EXPECT_FALSE(std::filesystem::exists(folder / "data/preferences.json")) << what;
  }
}

}  // namespace
}  // namespace vostrel
