// Runs one scenario: builds its package, then starts the client once for each of its runs, in a process of its own.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "app/boot/client.h"
#include "engine/base/engine_log.h"
#include "engine/base/files.h"
#include "engine/base/format.h"
#include "engine/base/immortal.h"
#include "engine/loop/application.h"
#include "engine/loop/frame.h"
#include "engine/lua/lua_binder.h"
#include "engine/lua/lua_state.h"
#include "pack/build.h"
#include "script/lua_mgr.h"
#include "support/folders.h"

namespace vostrel {
namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

/// One start of the client, as the scenario's `options` describe it.
struct Run {
  // Put after the runner's own arguments on the client's command line.
  Texts args;
  // Parts of error lines; an error line that holds one of them does not fail the run.
  Texts allow;
  // Parts of lines that must have been logged. Each takes its line away, so the same part named
  // twice needs two lines.
  Texts logs;
  // Written to a file for the client to read; when empty, no file is passed.
  std::string input;
  int status = 0;
  // The run must end by SIGKILL, which Finish raises, and not by an exit status.
  bool killed = false;
  // How many calls of Report the run must make, so that a script that stops early does not pass.
  int testCount = 0;
};

/// The log's lines that no check has taken yet.
class PendingLog {
 public:
  // Lines may come from one thread while another takes them, hence the lock here and in
  // _TakeFirst. Kinds are compared by order: Error and whatever ranks above it count as errors.
  static void Observe(LogKind kind, std::string_view text) {
    PendingLog& log = Immortal<PendingLog>();
    const std::scoped_lock lock(log._mutex);
    log._lines.push_back({std::string(text), kind >= LogKind::Error});
  }

  static std::optional<std::string> Take(std::string_view part) {
    return _TakeFirst([part](const Line& line) { return line.text.find(part) != std::string::npos; });
  }
  static std::optional<std::string> TakeError() {
    return _TakeFirst([](const Line& line) { return line.isError; });
  }

 private:
  struct Line {
    std::string text;
    bool isError;
  };

  static std::optional<std::string> _TakeFirst(const auto& isWanted) {
    PendingLog& log = Immortal<PendingLog>();
    const std::scoped_lock lock(log._mutex);
    const auto found = std::ranges::find_if(log._lines, isWanted);
    if (found == log._lines.end()) return std::nullopt;
    // The text is moved out before the erase, which destroys the line and invalidates the
    // iterator.
    std::string text = std::move(found->text);
    log._lines.erase(found);
    return text;
  }

  std::mutex _mutex;
  std::vector<Line> _lines;
};

using SteadyClock = std::chrono::steady_clock;

// State of the whole process. The parent fills it and fork copies it, so what the client's process
// changes never comes back; the parent learns only how that process ended. In signalledAt, 0
// stands for no signal yet, and it is atomic because another thread writes it.
struct Session {
  std::string name;
  std::string folder = SourceFolder() + "/tests/scenarios";
  std::string workFolder;
  // Set only while prepare.lua runs; RunFile then uses this state in place of the client's.
  LuaState* preparing = nullptr;
  Run run;
  int runNumber = 0;
  int reported = 0;
  bool failed = false;
  /// When a signal went to the client; a run must end within a second of it.
  std::atomic<SteadyClock::rep> signalledAt = 0;
};

Session& session() { return Immortal<Session>(); }

// Notes the failure and returns, so that one run can report several.
void Fail(const std::string& message) {
  std::fprintf(stderr, "FAILED %s: %s\n", session().name.c_str(), message.c_str());
  session().failed = true;
}

/// Fails for each error line that is neither taken nor named in the run's options.
void CheckErrors(std::string_view where) {
  const Run& run = session().run;
  while (const std::optional<std::string> line = PendingLog::TakeError()) {
    const auto isInLine = [&](const std::string& part) { return line->find(part) != std::string::npos; };
    if (std::ranges::none_of(run.allow, isInLine)) Fail(Format("{0}: unexpected error line: {1}", where, *line));
  }
}

// No failure text means that the test passed. Error lines still pending are charged to this test,
// so a script must take the ones it expects before it reports.
void Report(std::string_view title, const std::optional<std::string>& failure) {
  ++session().reported;
  if (failure) Fail(Format("{0}: {1}", title, *failure));
  CheckErrors(title);
}

void CheckRunsEnd() {
  const Run& run = session().run;
  if (session().reported != run.testCount) Fail(Format("{0} of {1} tests ended", session().reported, run.testCount));
  for (const std::string& part : run.logs) {
    // Runs before the last CheckErrors because taking a line removes it: an error line named in
    // logs is then no longer unexpected. Error lines logged before a Report have already been
    // taken by that call.
    if (!PendingLog::Take(part)) Fail(Format("no log line has \"{0}\"", part));
  }
  CheckErrors("outside the tests");
}

void Finish() {
  if (!session().run.killed) return Application::Quit();
  // The checks must come before the raise, since nothing runs after SIGKILL. A failed run leaves
  // with 1 instead, which the parent does not accept from a run that should be killed.
  CheckRunsEnd();
  if (session().failed) _exit(1);
  std::raise(SIGKILL);
}

/// Sends the client SIGINT, SIGTERM or SIGHUP from another thread, so that it comes whatever the main thread is doing.
void SignalLater(const std::string& name, double seconds) {
  // Any name other than TERM and HUP means SIGINT.
  const int number = name == "TERM" ? SIGTERM : name == "HUP" ? SIGHUP : SIGINT;
  // The thread is detached and outlives this call, so it holds its own copies of both values.
  std::thread([number, seconds] {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    // Stored before the signal goes out, so that a client that quits at once still finds the time
    // set.
    session().signalledAt = SteadyClock::now().time_since_epoch().count();
    kill(getpid(), number);
  }).detach();
}

void CheckQuitAfterSignal() {
  const SteadyClock::rep sent = session().signalledAt;
  if (sent == 0) return;
  // The stored count is turned back into a duration of the clock. Sent at 5.0 s and checked at 6.5
  // s gives 1.5 and fails; exactly 1 still passes.
  const std::chrono::duration<double> taken = SteadyClock::now().time_since_epoch() - SteadyClock::duration(sent);
  if (taken.count() > 1) Fail(Format("the client took {0} s to quit after the signal", taken.count()));
}

LuaValue RunFile(const std::string& name) {
  const std::string path = session().folder + "/runner/" + name;
  LuaState* state = session().preparing ? session().preparing : LuaMgr::Instance().luaState();
  // The "@" tells Lua that the chunk's name is a file name, so errors and tracebacks show the
  // path.
  return state->DoString(ReadFile(path).value(), "@" + path);
}

// Parts that the source lacks are skipped. Files already in the target are overwritten and others
// stay, so a second tree can be laid over a first.
void CopyTree(const std::string& from, const std::string& to) {
  for (const char* part : {"/builtin", "/bundles", "/data"}) {
    if (!fs::exists(from + part)) continue;
    fs::create_directories(to + part);
    fs::copy(from + part, to + part, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
}

// The directory is walked in no set order, so callers must not rely on which header comes first.
std::string ReadTableHeaders() {
  std::string text;
  for (const auto& header : fs::directory_iterator(SourceFolder() + "/src/config/tables")) {
    text += ReadFile(header.path()).value();
  }
  return text;
}

// The constants take the session's values at the moment of the call, so the name and the folders
// must be set before. During Prepare runNumber is still 0; the runs count from 1.
void BindRunner(LuaBinder& lua) {
  lua.Class("Scenario")
      .Constant("name", session().name)
      .Constant("folder", session().folder)
      .Constant("workFolder", session().workFolder)
      .Constant("runNumber", session().runNumber)
      .Function("ReadFile", [](const std::string& path) { return ReadFile(path); })
      .Function<&WriteFile>("WriteFile")
      .Function<&CopyTree>("CopyTree")
      .Function<&ReadTableHeaders>("ReadTableHeaders")
      .Function<&RunFile>("Run")
      .Function("Play", [] { RunFile("play.lua"); })
      .Function("EveryFrame", [](const Action& step) { AddFrameHook(FramePhase::Input, step); })
      .Function<&PendingLog::Take>("TakeLog")
      .Function<&Report>("Report")
      .Function<&Finish>("Finish")
      .Function<&SignalLater>("SignalLater");
}

const LuaBinding kBinding(&BindRunner);

/// Writes and packs the source tree, in a Lua state that has none of the client's classes.
std::vector<Run> Prepare() {
  // Clears what an earlier start left. It happens once per scenario, so later runs find the data
  // folder as the run before them left it.
  fs::remove_all(session().workFolder);
  LuaState state(nullptr);
  state.OpenCommonModules();
  LuaBinder binder;
  BindRunner(binder);
  binder.Install();
  session().preparing = &state;
  std::vector<Run> runs;
  for (const LuaTable& run : RunFile("prepare.lua").As<std::vector<LuaTable>>()) {
    // The values are matched by position, so their order must follow the fields of Run.
    runs.push_back({run["args"].As<Texts>(), run["allow"].As<Texts>(), run["logs"].As<Texts>(),
                    run["input"].As<std::string>(), run["status"].As<int>(), run["killed"].As<bool>(),
                    run["testCount"].As<int>()});
  }
  // The state is a local, so the pointer to it must be gone before this function returns.
  session().preparing = nullptr;
  BuildPackage(session().workFolder + "/source", session().workFolder + "/package");
  return runs;
}

int PlayRun(bool isVerbose) {
  const Run& run = session().run;
  // Relative paths, such as that of input.txt and those of the screenshots, now lead into the work
  // folder.
  fs::current_path(session().workFolder);
  const std::string package = session().workFolder + "/package";
  const std::string data = session().workFolder + "/data";
  // Holds bare pointers into package, data and the run's args, all of which must live until
  // RunClient returns.
  std::vector<const char*> argv{"vostrel", "--package",  package.c_str(), "--data",   data.c_str(), "--seed",
                                "1",       "--headless", "--fixed-clock", "--frames", "20000"};
  if (isVerbose) argv.push_back("--verbose");
  if (!run.input.empty()) {
    WriteFile(session().workFolder + "/input.txt", run.input);
    argv.insert(argv.end(), {"--input", "input.txt"});
  }
  for (const std::string& arg : run.args) argv.push_back(arg.c_str());

  // Added before the client starts, so that lines from its start are caught too.
  EngineLog::AddObserver(&PendingLog::Observe);
  const int status = RunClient(static_cast<int>(argv.size()), argv.data());
  CheckQuitAfterSignal();
  if (status != run.status) Fail(Format("the client's exit status is {0}, not {1}", status, run.status));
  CheckRunsEnd();
  return session().failed ? 1 : 0;
}

int RunScenario(const std::string& name, bool isVerbose) {
  session().name = name;
  const char* const root = std::getenv("SCENARIO_WORK_FOLDER");
  // Made absolute because PlayRun changes the current folder.
  session().workFolder = (root ? fs::absolute(root).string() : BuildFolder() + "/scenarios") + "/" + name;
  for (const Run& run : Prepare()) {
    session().run = run;
    ++session().runNumber;
    const pid_t child = fork();
    // The child goes back through main, so this result becomes its exit status.
    if (child == 0) return PlayRun(isVerbose);
    int status = 0;
    const bool hasEnded = child > 0 && waitpid(child, &status, 0) == child;
    // The test on child covers a fork that failed with -1. A wait status of 0 means a normal exit
    // with 0. The first run that falls short ends the scenario, and the rest are not started.
    if (hasEnded && (run.killed ? WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL : status == 0)) continue;
    Fail(Format("run {0} did not pass; its log is in {1}/data/Logs", session().runNumber, session().workFolder));
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace vostrel

int main(int argc, char** argv) {
  const bool isVerbose = argc == 3 && std::string_view(argv[2]) == "--verbose";
  if (argc != 2 && !isVerbose) {
    std::fputs("usage: scenarios_test AREA/NAME [--verbose]\n", stderr);
    return 2;
  }
  try {
    // Both parent and child pass through this try, so an exception in the client's process also
    // ends it with 1 and fails the run.
    return vostrel::RunScenario(argv[1], isVerbose);
  } catch (const std::exception& error) {
    vostrel::Fail(error.what());
    return 1;
  }
}
