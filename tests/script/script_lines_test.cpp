// What the log file keeps of what scripts say.

#include <filesystem>
#include <functional>

#include <gmock/gmock.h>

#include "core/log/catch_all.h"
#include "core/log/log_hook.h"
#include "engine/base/files.h"
#include "engine/loop/application.h"
#include "engine/lua/lua_state.h"
#include "events/event_mgr.h"
#include "script/lua_events.h"
#include "script/lua_mgr.h"
#include "script/lua_utilities.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/storage.h"

namespace vostrel {
namespace {

// Only a tag: its name appears as [Writer] in the lines logged for it.
struct Writer {};

std::string LogFileOf(const TestStorage& storage) {
  // Takes the first .xlog file found; with none, the text is empty and the counts below fail.
  for (const auto& file : std::filesystem::directory_iterator(storage.data / "Logs"))
    if (file.path().extension() == ".xlog") return ReadFile(file.path()).value_or("");
  return "";
}

/// How many of the lines hold all the texts.
int CountHolding(const std::vector<std::string>& lines, std::string_view text, std::string_view more = "") {
  return static_cast<int>(std::ranges::count_if(lines, [&](const std::string& line) {
    // An empty text is found in every line, so leaving out the second one makes it match all.
    return line.find(text) != std::string::npos && line.find(more) != std::string::npos;
  }));
}

TEST(ScriptLines, EachLineThatAScriptSaysReachesTheFileAndOnlyRepeatsAreCounted) {
  constexpr int kDistinct = 50;
  const TestStorage storage;
  // Hooked before anything is said, so that the cases below all pass through the log file's
  // handler.
  LogHook::HookLogHandler();
  LuaMgr& host = LuaMgr::Instance();
  host.Init();
  LuaState& lua = *host.luaState();
  lua.DoString(R"(
    function Fail(n) error("failure " .. n) end
    function Hear(_, n) error("heard " .. n) end)");
  const LuaFunction fail = host.GetFunction("Fail");
  EventMgr::Register(9001, std::make_unique<LuaSubscriber>(host.GetFunction("Hear")));

  struct Case {
    std::string name;
    std::function<void(int)> say;
    /// What each of its lines holds, and its own words after that.
    std::string line, words;
  };
  // One row for each way a script's words can reach the log. Where words is set, it lies beyond
  // the common start of the line: the traceback, or the script's own message after the handler's
  // prefix.
  const Case cases[] = {
      {"LuaLog.Dbg", [](int n) { LuaLog::Dbg(Format("debug {0}", n)); }, "[Lua] debug ", ""},
      {"LuaLog.Info", [](int n) { LuaLog::Info(Format("info {0}", n)); }, "[Lua] info ", ""},
      {"LuaLog.Warn", [](int n) { LuaLog::Warn(Format("warn {0}", n)); }, "[Lua] warn ", ""},
      {"LuaLog.Err", [&](int n) { LuaLog::Err(Format("error {0}", n), lua.lua()); }, "[Lua] error ",
       "\n    stack traceback:"},
      {"print", [&](int n) { lua.DoString(Format("print('printed', {0})", n)); }, "printed\t", ""},
      {"an event handler's error", [](int n) { EventMgr::Notify(9001, n); },
       "[EventMgr] Failed to notify event[9001], handler:EventMgr+_EventHandler, LuaError:", ": heard "},
      {"an engine callback's error", [&](int n) { CatchAll<Writer>("Update", [&] { fail.Call(n); }); },
       "[Writer] Update occur exception: LuaError:", ": failure "},
      {"an error that leaves a frame's callback", [&](int n) { Guarded([&] { fail.Call(n); }); },
       "LuaError: ", ": failure "},
  };
  // Each row says 50 lines that differ only in their number, from 0 to 49, and none of them may be
  // left out as a repeat.
  for (const Case& row : cases)
    for (int n = 0; n < kDistinct; ++n) row.say(n);
  for (int n = 0; n < 10'000; ++n) LuaLog::Info("again and again");
  // A native line is one kind whatever its values, as a server's are.
  for (int n = 0; n < 20'000; ++n) Log::Err<Writer>("Invalid session{0}", n);
  // Quit comes first so that RunFrames ends, and the file is read only after that and after the
  // host is disposed.
  Application::Quit();
  RunFrames();
  host.Dispose();

  const std::string written = LogFileOf(storage);
  const std::vector<std::string> lines = WholeLines(written);
  for (const Case& row : cases) {
    EXPECT_EQ(CountHolding(lines, row.line), kDistinct) << row.name;
    EXPECT_EQ(CountHolding(lines, "left out: " + row.line), 0) << row.name;
    // Both texts must be in the same entry, so an error and its traceback have to count as one
    // line here, although the file breaks them over several.
    EXPECT_EQ(CountHolding(lines, row.line, row.words), kDistinct) << row.name;
  }
  // A script's error goes on in lines of its traceback.
  EXPECT_THAT(written, testing::HasSubstr(": failure 49\n    stack traceback:\n    \t"));
  // Ten lines are kept and the note about the rest quotes the text once more, which makes 11. The
  // note's own number is 10000 - 10 = 9990.
  EXPECT_EQ(CountHolding(lines, "[Lua] again and again"), 11);
  EXPECT_EQ(CountHolding(lines, "9990 more lines like this one were left out: [Lua] again and again"), 1);
  EXPECT_EQ(CountHolding(lines, "[Writer] Invalid session"), 11);
  // Here the values differ but the kind is the same, so only ten of the 20000 are kept and 19990
  // are left out. The note quotes the last one, number 19999.
  EXPECT_EQ(CountHolding(lines, "19990 more lines like this one were left out: [Writer] Invalid session19999"), 1);
  // The whole file must stay below 1 MiB (1048576 bytes), despite the 30000 lines from the two
  // loops.
  EXPECT_LT(written.size(), size_t{1} << 20);
}

}  // namespace
}  // namespace vostrel
