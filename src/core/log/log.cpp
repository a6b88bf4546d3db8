#include "core/log/log.h"

#include <atomic>
#include <string>

#include "core/env/env.h"
#include "core/log/repeated_lines.h"
#include "engine/base/engine_log.h"
#include "engine/base/immortal.h"
#include "engine/base/script_error.h"
#include "engine/base/signal.h"

namespace vostrel {
namespace {

std::atomic<Loglevels> currentLevel = Loglevels::All;

std::string FormatOrList(std::string_view format, std::span<const FormatArg> args) {
  try {
    return FormatList(format, args);
  } catch (const FormatError&) {
    std::string line(format);
    for (const FormatArg& arg : args) line.append(" ").append(arg.Text());
    return line;
  }
}

LogKind ToLogKind(Loglevels level) {
  if (level == Loglevels::Error) return LogKind::Error;
  return level == Loglevels::Warning ? LogKind::Warning : LogKind::Info;
}

}  // namespace

ScriptText ScriptText::Of(const std::exception& exception) {
  return {exception.what(), dynamic_cast<const ScriptError*>(&exception) != nullptr};
}

Loglevels Logger::logLevel() { return currentLevel; }

void Logger::SetLogLevel(Loglevels level) {
  if (currentLevel.exchange(level) != level) onLogLvChanged()(level);
}

Signal<Loglevels>& Logger::onLogLvChanged() { return Immortal<Signal<Loglevels>>(); }

bool Logger::IsWritten(Loglevels level) {
  if (level < logLevel()) return false;
  if (level != Loglevels::Debug) return true;
  const Env* env = Env::Instance();
  return env && env->isDebug();
}

void Logger::WritePlain(Loglevels level, std::string_view line) { EngineLog::Write(ToLogKind(level), line); }

void Logger::WriteFormatted(Loglevels level, std::string_view tag, std::string_view format,
                            std::span<const FormatArg> args, bool hasScriptText) {
  std::string line = FormatOrList(format, args);
  // With no origin the line's kind is its text.
  const LineOrigin origin(hasScriptText ? 0 : RepeatedLines::KindOf(ToLogKind(level), tag, format));
  WritePlain(level, tag.empty() ? line : Format("[{0}] {1}", tag, line));
}

void Log::Init() {
  Info("Debug--->False");
  SetLogLevel(Loglevels::Information);
}

}  // namespace vostrel
