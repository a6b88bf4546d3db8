/*
 * Answers static Java calls without a Java machine, by comparing class name, method name and
 * argument types with a fixed set. `CallStatic` wraps the call in a `JavaCall` and passes it to
 * the helpers for its class, which send log calls to `LogFiles` and questions about the machine to
 * `Device`. A helper that knows no such call says so, and the call then ends in a `JavaError`.
 */
#include "engine/host/desktop_java_bridge.h"

#include <algorithm>
#include <optional>

#include "engine/base/format.h"
#include "engine/host/device.h"
#include "engine/io/log_files.h"

namespace vostrel {
namespace {

using Severity = LogFiles::Severity;

/// One call, which matches a method by name and argument types as Java does.
struct JavaCall {
  std::string_view method;
  JavaArguments arguments;

  // The count is compared before the types, so `next` stays inside the list. With no types the
  // fold is simply true and `next` goes unused.
  template <class... Types>
  bool Is(std::string_view name) const {
    [[maybe_unused]] const JavaValue* next = arguments.begin();
    return method == name && arguments.size() == sizeof...(Types) && (std::holds_alternative<Types>(*next++) && ...);
  }

  // `Int` and `Text` throw `std::bad_variant_access` on another type, so call them only after `Is`
  // has matched.
  int Int(size_t index) const { return std::get<int>(arguments.begin()[index]); }
  const std::string& Text(size_t index) const { return std::get<std::string>(arguments.begin()[index]); }
};

// A level of 0 is raised to 2 and gives severity 0; a level of 6 is lowered to 4 and gives
// severity 2.
void SetLogLevel(int level) {
  // The library's levels 2 to 4 are our first three severities. Exceptions come as errors and are never dropped.
  LogFiles::SetLowestSeverity(static_cast<Severity>(std::clamp(level, 2, 4) - 2));
}

bool AnswerLogOpener(const JavaCall& call) {
  if (!call.Is<bool, int, int, std::string, std::string, std::string, std::string>("open")) return false;
  // The files are plain text and are written in place, so the cache folder and the key go unused.
  SetLogLevel(call.Int(1));
  try {
    LogFiles::Open(call.Text(4), call.Text(5));
  } catch (const std::exception& error) {
    // Callers of the bridge expect `JavaError`, so a failure to open the files is turned into one.
    throw JavaError(error.what());
  }
  return true;
}

bool AnswerLogWriter(const JavaCall& call) {
  constexpr std::pair<std::string_view, Severity> kWriters[] = {
      {"i", Severity::Information}, {"w", Severity::Warning}, {"e", Severity::Error}, {"f", Severity::Fatal}};
  for (auto [name, severity] : kWriters) {
    if (!call.Is<std::string, std::string>(name)) continue;
    LogFiles::Write(severity, call.Text(0), call.Text(1));
    return true;
  }
  if (call.Is<int, bool>("setLevel")) {
    SetLogLevel(call.Int(0));
  } else if (call.Is<bool>("appenderFlush")) {
    LogFiles::Flush();
  } else if (call.Is<>("appenderClose")) {
    LogFiles::Close();
  } else {
    return false;
  }
  return true;
}

// The optional tells an unknown method from an answer. The `JavaObject` argument is matched but
// not read.
std::optional<JavaValue> AnswerKit(const JavaCall& call) {
  if (call.Is<JavaObject>("getCPU")) return Device::processorName();
  if (call.Is<JavaObject>("getTotalUssMemory")) return Device::uniqueMemory();
  if (call.Is<JavaObject>("getAvailMemory")) return Device::availableMemory();
  if (call.Is<JavaObject>("getTotalPssMemory")) return Device::proportionalMemory();
  return std::nullopt;
}

}  // namespace

JavaValue DesktopJavaBridge::CallStatic(std::string_view className, std::string_view method, JavaArguments arguments) {
  JavaCall call{method, arguments};
  // A known class with an unknown method falls through to the throw at the end. The empty value
  // stands for a method that returns nothing.
  if (className == "com.tencent.mars.xlog.Xlog" && AnswerLogOpener(call)) return {};
  if (className == "com.tencent.mars.xlog.Log" && AnswerLogWriter(call)) return {};
  if (className == "com.zarkam.kit.VostrelRpgKit") {
    if (auto answer = AnswerKit(call)) return *answer;
  }
  throw JavaError(Format("no static method {0}.{1} takes these arguments", className, method));
}

}  // namespace vostrel
