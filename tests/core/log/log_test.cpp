/*
 * Follows log lines from the Log calls through levels and formatting to what LogHook hands on,
 * either to a recorded Java bridge or to real files. LogCapture sees lines as an observer,
 * independent of that output. Tests of the hook set up storage and, where used, the bridge before
 * hooking, and those that quit run the frames before they look at the result.
 */
#include "core/log/log.h"

#include <filesystem>
#include <thread>

#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/env/env.h"
#include "core/log/log_hook.h"
#include "engine/base/engine_log.h"
#include "engine/base/files.h"
#include "engine/base/signal.h"
#include "engine/host/java_bridge.h"
#include "engine/host/storage_folders.h"
#include "engine/io/preferences.h"
#include "engine/loop/application.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/storage.h"

namespace vostrel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// Its type name becomes the tag in front of a line, as in "[Writer] 05".
struct Writer {};

TEST(Logger, ALineNeedsItsLevelAndADebugLineTheFlagToo) {
  TestStorage storage;
  LogCapture log;
  auto written = [&](Loglevels level) {
    log.Clear();
    Logger::SetLogLevel(level);
    Log::Dbg("d");
    Log::Info("i");
    Log::Warn("w");
    Log::Err("e");
    // No expected list has this line: in the build under test it writes nothing, even at the Debug
    // level.
    Log::EditorErr<Writer>("{0}", 1);
    return log.lines();
  };
  EXPECT_THAT(written(Loglevels::Debug), ElementsAre("d", "i", "w", "e"));
  EXPECT_THAT(written(Loglevels::Information), ElementsAre("i", "w", "e"));
  EXPECT_THAT(written(Loglevels::Error), ElementsAre("e"));
  EXPECT_THAT(written(Loglevels::Exception), ElementsAre());
  // The level All alone does not bring back "d"; the flag in the settings has to be on as well.
  Env::Require().SetIsDebug(false);
  EXPECT_THAT(written(Loglevels::All), ElementsAre("i", "w", "e"));
}

TEST(Logger, OnlyFormattedFormsReadBracesAndAMismatchStillWrites) {
  LogCapture log;
  // Without values the text is written as it stands, so braces in it need no escaping.
  Log::Err("{0} {{");
  Log::Err("{1}{0} {{", 1, true);
  Log::Err<Writer>("{0:D2}", 5);
  // There are values for {0} and {1} only. Instead of losing the line, the logger writes the raw
  // format followed by the values.
  Log::Err<Writer>("{0} {2}", "a", 2.5f);
  EXPECT_THAT(log.errors(), ElementsAre("{0} {{", "True1 {", "[Writer] 05", "[Writer] {0} {2} a 2.5"));
}

TEST(Env, ReadsItsSettingsOnceTheyAreSoundAndNeverLogsAKey) {
  TestStorage storage(R"({"ABEncryptKey": "secret)");
  LogCapture log;
  EXPECT_EQ(Env::Instance(), nullptr);
  Log::Dbg("unwritten");
  EXPECT_THROW(Env::Require(), std::runtime_error);
  // Instance, the debug line asking for its flag, and Require each look for the settings and each
  // report the failure.
  EXPECT_EQ(log.Count("Env asset is not found!"), 3);
  EXPECT_EQ(log.Count("secret") + log.Count("unwritten"), 0);

  // A failed read is not remembered, so Require succeeds as soon as the file is sound. UIAtlasPath
  // is absent here and keeps its default.
  storage.package.Write("builtin/Internal/Env/env.json",
                        R"({"TextFileRTRD": "d", "ABFileOffset": 9, "isDebug": false})");
  const Env& env = Env::Require();
  EXPECT_EQ(std::tuple(env.TextFileRTRD, env.ABFileOffset, env.isDebug(), env.UIAtlasPath),
            std::tuple("d", 9u, false, "UI/UIAtlas"));
}

/// Keeps each call as a line of text.
struct RecordingBridge : JavaBridge {
  RecordingBridge() { SetCurrent(*this); }

  JavaValue CallStatic(std::string_view className, std::string_view method, JavaArguments arguments) override {
    // Only the last part of the class name is kept. For a name without a dot, rfind gives npos,
    // and adding 1 wraps to 0, which keeps the whole name.
    std::string call = Format("{0}.{1}", className.substr(className.rfind('.') + 1), method);
    for (const JavaValue& argument : arguments) {
      std::visit(
          [&]<class T>(const T& value) {
            if constexpr (!std::is_empty_v<T> && !std::is_same_v<T, JavaObject>) call += Format(" {0}", value);
          },
          argument);
    }
    calls.push_back(call);
    // The call is recorded before it fails, so a test sees both the attempt to close and how the
    // quit deals with the error.
    if (method == "appenderClose") throw JavaError("stuck");
    return {};
  }
  void AttachCurrentThread() override { calls.emplace_back("attach"); }
  void DetachCurrentThread() override { calls.emplace_back("detach"); }

  std::vector<std::string> calls;
};

TEST(LogHook, RelaysLinesLevelsPausesAndTheQuitToTheLibrary) {
  TestStorage storage(R"({"LogKey": "key"})");
  RecordingBridge bridge;
  LogHook::HookLogHandler();
  Log::Init();
  Logger::SetLogLevel(Loglevels::Information);
  Log::Warn("{0}");
  EngineLog::Exception(std::range_error("x"));
  // A thread unknown to Java has to attach before its line and detach when it ends. The join makes
  // sure "detach" is recorded before the pauses.
  std::jthread([] { Log::Err("far"); }).join();
  for (bool paused : {false, true, true, false}) Application::SetPaused(paused);
  Application::Quit();
  RunFrames();

  EXPECT_THAT(
      bridge.calls,
      ElementsAre(Format("Xlog.open True 0 0 {0}/Logs//_cache/ {0}/Logs/ LOG key", storage.data.path()),
                  "Log.i Vostrel Debug--->False", "Log.setLevel 2 True", "Log.w Vostrel {0}",
                  "Log.e Vostrel range_error: x", "attach", "Log.e Vostrel far", "detach", "Log.appenderFlush True",
                  "Log.appenderFlush True", "Log.appenderClose",
                  "Log.e Vostrel [LogObject] OnApplicationQuit occur exception: JavaError:stuck, \n Stacktrace:"));
}

TEST(LogHook, AFloodOfOneCallIsCountedWhateverItsValuesButTheObserversSeeAllOfIt) {
  TestStorage storage;
  RecordingBridge bridge;
  LogCapture log;
  LogHook::HookLogHandler();
  std::jthread([] {
    for (int n = 0; n < 30; ++n) Log::Err<Writer>("bad {0}", n);
  }).join();
  // A plain line is its own kind, so 30 equal ones are one flood. The lines formatted beforehand
  // in the next loop differ and count as 30 kinds.
  for (int n = 0; n < 30; ++n) Log::Info("the same");
  for (int n = 0; n < 30; ++n) Log::Info(Format("each its own {0}", n));
  Application::Quit();
  RunFrames();

  std::vector<std::string> lines;
  // "Log.e Vostrel " is 14 characters long, so what remains is the text of the line.
  for (const std::string& call : bridge.calls)
    if (call.starts_with("Log.e ") || call.starts_with("Log.i ")) lines.push_back(call.substr(14));
  auto count = [&](std::string_view start) {
    return std::ranges::count_if(lines, [&](const std::string& line) { return line.starts_with(start); });
  };
  EXPECT_EQ(count("[Writer] bad "), 10);
  EXPECT_EQ(count("the same"), 10);
  EXPECT_EQ(count("each its own "), 30);
  EXPECT_THAT(lines, testing::IsSupersetOf({"20 more lines like this one were left out: [Writer] bad 29",
                                            "20 more lines like this one were left out: the same"}));
  // Observers get all 30 lines of both floods. The two lines with the counts hold the same words
  // and would make 62, so they do not reach observers.
  EXPECT_EQ(log.Count("bad ") + log.Count("the same"), 60);
}

TEST(LogHook, WritesRealFilesEvenWithoutTheSettingsUntilTheQuit) {
  TempFolder data;
  StorageFolders::Set(data / "no package", data.path());
  LogHook::HookLogHandler();
  Log::Info("early");
  // Lines may still be buffered, so they are flushed before the file is read.
  LogObject::Instance().FlushLog(true);
  const std::string file = std::filesystem::directory_iterator(data / "Logs")->path();
  EXPECT_THAT(file, testing::MatchesRegex(".*/Logs/LOG[^/]*\\.xlog"));
  // Hooking without settings logs the missing asset, and that error comes first in the file.
  EXPECT_THAT(*ReadFile(file), testing::ContainsRegex("Env asset is not found!\n.*early\n"));

  Log::Info("last");
  Application::Quit();
  RunFrames();
  Log::Err("too late");
  EXPECT_THAT(*ReadFile(file), AllOf(HasSubstr("last"), Not(HasSubstr("too late")), Not(HasSubstr("bolt-mire"))));
}

TEST(LogHook, APreferenceThatCannotBeSavedAtTheQuitIsLoggedBeforeTheClose) {
  TestStorage storage("{}");
  RecordingBridge bridge;
  LogHook::HookLogHandler();
  // A plain file stands where the preferences need a folder, so saving them has to fail.
  WriteFile(storage.data / "file", "");
  Preferences::SetFile(storage.data / "file/preferences.json");
  Preferences::Set("volume", 1);
  Application::Quit();
  RunFrames();

  // Everything from the close onwards is cut off, so the error only counts if it was logged while
  // the log was still open.
  bridge.calls.erase(std::ranges::find(bridge.calls, "Log.appenderClose"), bridge.calls.end());
  EXPECT_THAT(bridge.calls, testing::Contains(HasSubstr("The preferences were not saved")));
}

TEST(LogHook, ALogFolderThatCannotBeWrittenLeavesTheStartWithoutALogFile) {
  // Folders that are merely read-only would not stop a test that runs as root.
  const std::pair<const char*, bool> cases[] = {{"", true}, {"/under-a-file", false}};
  for (const auto& [below, canBeMade] : cases) {
    // Each case runs in its own process, so the hook and the singletons it sets up do not carry
    // over to the next case or to other tests.
    const pid_t child = fork();
    if (child == 0) {
      TempFolder data;
      data.Write("Logs", "not a folder");
      // For "" a file occupies the log folder's own name and has to be moved to "Logs.aside". For
      // "/under-a-file" the data folder itself would lie below a file, so no folder can be made
      // and stderr gets the reason.
      const std::string folder = data / ("Logs" + std::string(below));
      StorageFolders::Set(data / "no package", canBeMade ? data.path() : folder);
      testing::internal::CaptureStderr();
      LogHook::HookLogHandler();
      Log::Info("goes on");
      LogObject::Instance().FlushLog(true);
      const std::string stderrText = testing::internal::GetCapturedStderr();
      const bool isSound =
          canBeMade
              ? ReadFile(data / "Logs.aside") == "not a folder" &&
                    ReadFile(std::filesystem::directory_iterator(data / "Logs")->path()).value_or("").find("goes on") !=
                        std::string::npos
              : stderrText.starts_with("No log file is written: the log folder " + folder + "/Logs/");
      // The verdict travels as the exit code, and _exit keeps the child from running the test
      // program's own exit handlers.
      _exit(isSound ? 0 : 1);
    }
    int status = -1;
    waitpid(child, &status, 0);
    EXPECT_EQ(status, 0) << below;
  }
}

}  // namespace
}  // namespace vostrel
