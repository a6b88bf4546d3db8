#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

#include "engine/base/format.h"
#include "engine/base/names.h"

namespace vostrel {

template <class... Args>
class Signal;

enum class Loglevels : uint8_t { All, Debug, Information, Warning, Error, Exception, None };

/// The levelled logger. It may be called from any thread and never throws. Each severity has three forms:
///   Err(text)                  the text as it stands
///   Err("{0}", a)              formatted
///   Err<UIMgr>("{0}", a)       formatted, after "[UIMgr] "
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
      WriteFormatted(level, std::is_void_v<Tag> ? std::string_view() : TypeName<Tag>(), format,
                     {list, sizeof...(Args)});
    }
  }

  static bool IsWritten(Loglevels level);
  static void WritePlain(Loglevels level, std::string_view line);
  static void WriteFormatted(Loglevels level, std::string_view tag, std::string_view format,
                             std::span<const FormatArg> args);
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
