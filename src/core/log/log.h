#pragma once

#include <cstdint>
#include <exception>
#include <span>
#include <string_view>
#include <type_traits>

#include "engine/base/format.h"
#include "engine/base/names.h"

namespace vostrel {

template <class... Args>
class Signal;

/// An argument of a log line that holds a script's own words: what it logs, or the text of its error. A line with one
/// is a kind of line by its whole text, not by its format, so that of what a script says only repeats are left out.
struct ScriptText {
  /// The message of an exception, which is a script's own words when it is a `ScriptError`.
  static ScriptText Of(const std::exception& exception);

  operator std::string_view() const { return text; }

  std::string_view text;
  bool isScripts = true;
};

enum class Loglevels : uint8_t { All, Debug, Information, Warning, Error, Exception, None };

/// The levelled logger. It may be called from any thread and never throws. Each severity has three forms:
///   Err(text)                  the text as it stands
///   Err("{0}", a)              formatted
///   Err<UIMgr>("{0}", a)       formatted, after "[UIMgr] "
/// A formatted line is one kind of line whatever its values, unless one of them is a `ScriptText`.
class Logger {
 public:
  static Loglevels logLevel();
  static void SetLogLevel(Loglevels level);
  static Signal<Loglevels>& onLogLvChanged();

  /// Debug lines also need `Env::isDebug`.
  template <class Tag = void, class... Args>
  static void Dbg(std::string_view format, const Args&... args) {
    Write<Tag>(Loglevels::Debug, format, args...);
  }
  template <class Tag = void, class... Args>
  static void Info(std::string_view format, const Args&... args) {
    Write<Tag>(Loglevels::Information, format, args...);
  }
  template <class Tag = void, class... Args>
  static void Warn(std::string_view format, const Args&... args) {
    Write<Tag>(Loglevels::Warning, format, args...);
  }
  template <class Tag = void, class... Args>
  static void Err(std::string_view format, const Args&... args) {
    Write<Tag>(Loglevels::Error, format, args...);
  }

 private:
  template <class Tag, class... Args>
  static void Write(Loglevels level, std::string_view format, const Args&... args) {
    if (!IsWritten(level)) return;
    if constexpr (std::is_void_v<Tag> && sizeof...(Args) == 0) {
      WritePlain(level, format);
    } else {
      const FormatArg list[] = {FormatArg(args)..., FormatArg()};
      WriteFormatted(level, std::is_void_v<Tag> ? std::string_view() : TypeName<Tag>(), format, {list, sizeof...(Args)},
                     (IsScripts(args) || ...));
    }
  }

  template <class T>
  static bool IsScripts(const T& arg) {
    if constexpr (std::is_same_v<T, ScriptText>) {
      return arg.isScripts;
    } else {
      return false;
    }
  }

  static bool IsWritten(Loglevels level);
  static void WritePlain(Loglevels level, std::string_view line);
  static void WriteFormatted(Loglevels level, std::string_view tag, std::string_view format,
                             std::span<const FormatArg> args, bool hasScriptText);
};

/// The logger as the game's own classes name it.
class Log : public Logger {
 public:
  /// Ends the start-up's debug output: the level becomes `Information`.
  static void Init();

  /// Lines meant for an authoring tool. The client writes none of them.
  template <class Tag = void>
  static void EditorDbg(std::string_view, const auto&...) {}
  template <class Tag = void>
  static void EditorInfo(std::string_view, const auto&...) {}
  template <class Tag = void>
  static void EditorWarn(std::string_view, const auto&...) {}
  template <class Tag = void>
  static void EditorErr(std::string_view, const auto&...) {}
};

}  // namespace vostrel
