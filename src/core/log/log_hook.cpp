#include "core/log/log_hook.h"

#include <cstdio>
#include <thread>
#include <utility>

#include "core/env/env.h"
#include "core/log/catch_all.h"
#include "core/log/repeated_lines.h"
#include "engine/base/files.h"
#include "engine/base/immortal.h"
#include "engine/base/scope_exit.h"
#include "engine/base/signal.h"
#include "engine/host/java_bridge.h"
#include "engine/io/preferences.h"
#include "engine/loop/time.h"

namespace vostrel {
namespace {

constexpr std::string_view kOpenerClass = "com.tencent.mars.xlog.Xlog";
constexpr std::string_view kWriterClass = "com.tencent.mars.xlog.Log";
constexpr std::string_view kProductName = "Vostrel";

std::thread::id mainThread;

/// The client's own steady clock, which a run on the fixed clock moves by frames.
RepeatedLines::Clock::time_point Now() {
  return RepeatedLines::Clock::time_point(std::chrono::milliseconds(Time::steadyMilliseconds()));
}

void CallWriter(std::string_view method, JavaArguments arguments) {
  JavaBridge::Current().CallStatic(kWriterClass, method, arguments);
}

std::string_view WriterMethod(LogKind kind) {
  if (kind == LogKind::Info) return "i";
  return kind == LogKind::Warning ? "w" : "e";
}

/// The settings hold the log's key, so a fault in them is reported before the log is open. Its lines wait here.
struct EarlyLines : std::vector<std::pair<LogKind, std::string>> {
  static void Add(LogKind kind, std::string_view line) { Immortal<EarlyLines>().emplace_back(kind, line); }
};

std::string ReadLogKey() {
  const EngineLog::Handler former = EngineLog::SetHandler(&EarlyLines::Add);
  ScopeExit restore([&] { EngineLog::SetHandler(former); });
  const Env* env = Env::Instance();
  return env ? env->LogKey : Env().LogKey;
}

}  // namespace

void LogHook::HookLogHandler() {
  mainThread = std::this_thread::get_id();
  Open();
  EngineLog::SetHandler(&Write);
  for (const auto& [kind, line] : std::exchange(Immortal<EarlyLines>(), {})) Write(kind, line);
  Logger::onLogLvChanged().Add(&OnLogLvChanged);
  LogObject::Instance();
}

// A log that cannot be written must not keep the game from starting.
void LogHook::Open() {
  const std::string& folder = Env::Path::logPath();
  const std::string key = ReadLogKey();
  try {
    if (const std::string aside = MakeFolderMovingAside(folder); !aside.empty())
      EarlyLines::Add(
          LogKind::Warning,
          Format("Something other than a folder stood where the log folder belongs; it was moved to {0}", aside));
    JavaBridge::Current().CallStatic(kOpenerClass, "open",
                                     {true, static_cast<int>(Logger::logLevel()), 0, Format("{0}/_cache/", folder),
                                      folder, std::string("LOG"), key});
  } catch (const std::exception& error) {
    std::fprintf(stderr, "No log file is written: the log folder %s cannot be written (%s)\n", folder.c_str(),
                 error.what());
  }
}

void LogHook::Write(LogKind kind, std::string_view line) {
  const uint64_t origin = LineOrigin::current();
  Immortal<RepeatedLines>().Write(origin ? origin : RepeatedLines::KindOf(kind, line), kind, line, Now(), &Send);
}

void LogHook::Send(LogKind kind, std::string_view line) {
  const bool isMainThread = std::this_thread::get_id() == mainThread;
  if (!isMainThread) JavaBridge::Current().AttachCurrentThread();
  ScopeExit detach([&] {
    if (!isMainThread) JavaBridge::Current().DetachCurrentThread();
  });
  CallWriter(WriterMethod(kind), {std::string(kProductName), std::string(line)});
}

void LogHook::OnLogLvChanged(Loglevels level) { CallWriter("setLevel", {static_cast<int>(level), true}); }

void LogHook::FlushLog(bool isSync) {
  Immortal<RepeatedLines>().WriteDue(Now(), &Send);
  CallWriter("appenderFlush", {isSync});
}

void LogHook::OnAppQuit() {
  Immortal<RepeatedLines>().WriteAll(&Send);
  CallWriter("appenderClose", {});
}

void LogObject::OnApplicationPause(bool paused) {
  if (std::exchange(_isPause, paused) != paused) FlushLog(true);
}

void LogObject::OnApplicationQuit() {
  // The engine's own save comes after this, when a failure could no longer be logged.
  Guarded(&Preferences::Save);
  CatchAll<LogObject>("OnApplicationQuit", &LogHook::OnAppQuit);
}

}  // namespace vostrel
