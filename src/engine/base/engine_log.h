#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace vostrel {

enum class LogKind { Info, Warning, Error, Exception };

/// The engine's log: every line of the process passes through it. Any thread may write.
class EngineLog {
 public:
  using Handler = void (*)(LogKind kind, std::string_view line);

  static void Write(LogKind kind, std::string_view line) noexcept;
  static void Info(std::string_view line) noexcept { Write(LogKind::Info, line); }
  static void Warning(std::string_view line) noexcept { Write(LogKind::Warning, line); }
  static void Error(std::string_view line) noexcept { Write(LogKind::Error, line); }
  /// Writes "Type: message".
  static void Exception(const std::exception& exception) noexcept;

  /// Chooses where lines go and returns the former choice. Until then they go to `WriteToStderr`.
  static Handler SetHandler(Handler handler);
  /// An observer sees every line, before the handler and whichever that is.
  static void AddObserver(Handler observer);
  static void RemoveObserver(Handler observer);

  static void WriteToStderr(LogKind kind, std::string_view line);
};

/// The name of the exception's own class, without namespaces.
std::string ExceptionTypeName(const std::exception& exception);

/// Runs a callback on the frame's behalf: an exception that leaves it becomes an exception line and the result false.
template <class F>
bool Guarded(F&& callback) {
  try {
    callback();
    return true;
  } catch (const std::exception& exception) {
    EngineLog::Exception(exception);
    return false;
  }
}

}  // namespace vostrel
