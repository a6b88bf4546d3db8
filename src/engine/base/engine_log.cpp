/*
 * Sends each line to the observers and then to one handler, under a lock that keeps lines from
 * different threads apart. `Write` is the single way in, and the functions that change the outlets
 * take the same lock. If an outlet throws, the line and the failure go straight to stderr.
 */
#include "engine/base/engine_log.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <typeinfo>
#include <utility>
#include <vector>

#include <cxxabi.h>

#include "engine/base/immortal.h"
#include "engine/base/names.h"

namespace vostrel {
namespace {

struct Outlets {
  // Recursive, because a handler that fails reports that through the log.
  std::recursive_mutex mutex;
  EngineLog::Handler handler = &EngineLog::WriteToStderr;
  std::vector<EngineLog::Handler> observers;
};

}  // namespace

void EngineLog::Write(LogKind kind, std::string_view line) noexcept {
  auto& outlets = Immortal<Outlets>();
  const std::lock_guard lock(outlets.mutex);
  try {
    for (Handler observer : outlets.observers) observer(kind, line);
    if (outlets.handler) outlets.handler(kind, line);
  } catch (const std::exception& exception) {
    // An observer's exception keeps the line from the handler, so it is written here lest it be
    // lost.
    WriteToStderr(kind, line);
    WriteToStderr(LogKind::Exception, exception.what());
  }
}

void EngineLog::Exception(const std::exception& exception) noexcept {
  Write(LogKind::Exception, ExceptionTypeName(exception) + ": " + exception.what());
}

EngineLog::Handler EngineLog::SetHandler(Handler handler) {
  auto& outlets = Immortal<Outlets>();
  const std::lock_guard lock(outlets.mutex);
  return std::exchange(outlets.handler, handler);
}

void EngineLog::AddObserver(Handler observer) {
  auto& outlets = Immortal<Outlets>();
  const std::lock_guard lock(outlets.mutex);
  outlets.observers.push_back(observer);
}

void EngineLog::RemoveObserver(Handler observer) {
  auto& outlets = Immortal<Outlets>();
  const std::lock_guard lock(outlets.mutex);
  // Removes all equal entries: an observer added twice is gone after one call.
  std::erase(outlets.observers, observer);
}

void EngineLog::WriteToStderr(LogKind kind, std::string_view line) {
  // Exception would share its initial with Error, hence the X. The length is passed because a view
  // need not end in a zero byte.
  std::fprintf(stderr, "[%c] %.*s\n", kind == LogKind::Exception ? 'X' : EnumName(kind)[0],
               static_cast<int>(line.size()), line.empty() ? "" : line.data());
}

std::string ExceptionTypeName(const std::exception& exception) {
  const char* mangled = typeid(exception).name();
  const std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, nullptr),
                                                     std::free);
  // If demangling fails, the mangled name has to do.
  const std::string_view name = plain ? plain.get() : mangled;
  // "std::runtime_error" has its last colon at 4 and is cut from 5. Without a colon, npos + 1
  // wraps to 0 and keeps the whole name.
  return std::string(name.substr(name.rfind(':') + 1));
}

}  // namespace vostrel
