#include "engine/io/log_files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <spdlog/details/log_msg.h>
#include <spdlog/pattern_formatter.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/files.h"
#include "engine/base/format.h"
#include "engine/base/immortal.h"
#include "engine/base/utf8.h"

namespace vostrel {
namespace {

using Clock = spdlog::log_clock;
using Severity = LogFiles::Severity;

/// Below the bound, room for the line that says the file is full.
constexpr uint64_t kRoomForLastLine = 512;
constexpr std::string_view kLastWords = "nothing more is written to it\n";

bool IsPlainText(std::string_view text) {
  return std::ranges::all_of(text, [](char c) { return c >= 0x20 && c < 0x7f; });
}

/// A character as `\u0085`, and a control of ASCII or a byte that is no character as `\x1b`.
void AppendEscape(std::string& clean, char32_t c) {
  if (c == '\n') return clean.append("\\n"), void();
  if (c == '\r') return clean.append("\\r"), void();
  if (c == '\t') return clean.append("\\t"), void();
  clean += c < 0x80 ? Format("\\x{0:x2}", static_cast<unsigned>(c)) : Format("\\u{0:x4}", static_cast<unsigned>(c));
}

void AppendByteEscape(std::string& clean, char byte) {
  clean += Format("\\x{0:x2}", static_cast<unsigned>(static_cast<unsigned char>(byte)));
}

/// How a text's own line breaks are written. In a line of the log they go on in indented lines, so that a traceback
/// reads as lines, and a line that goes on indented cannot pass for a line of its own, which begins at the margin.
/// Elsewhere, as in a tag or a note to the terminal alone, they are escapes.
enum class Breaks { Escaped, Indented };
constexpr std::string_view kGoesOn = "\n    ";

/// The text with whatever could begin a line, or reach a terminal as a command, written as an escape: controls, the
/// separators of lines and paragraphs, and each byte that begins no UTF-8 character. With `Breaks::Indented`, a line
/// feed, or a carriage return and a line feed, goes on in an indented line, and a tab stays.
std::string Escaped(std::string_view text, Breaks breaks = Breaks::Escaped) {
  if (IsPlainText(text)) return std::string(text);
  std::string clean;
  clean.reserve(text.size() + 16);
  while (!text.empty()) {
    const std::string_view rest = text;
    const char32_t c = TakeCharacter(text);
    const size_t length = rest.size() - text.size();
    if (breaks == Breaks::Indented && (c == '\n' || c == '\t' || (c == '\r' && text.starts_with('\n')))) {
      if (c == '\t') {
        clean.push_back('\t');
      } else {
        text.remove_prefix(c == '\r' ? 1 : 0);
        clean.append(kGoesOn);
      }
    } else if (c == 0xFFFD && length == 1) {
      AppendByteEscape(clean, rest[0]);
    } else if (c < 0x20 || c == 0x7f || (c >= 0x80 && c < 0xa0) || c == 0x2028 || c == 0x2029) {
      AppendEscape(clean, c);
    } else {
      clean.append(rest.substr(0, length));
    }
  }
  return clean;
}

spdlog::level::level_enum ToLevel(Severity severity) {
  using namespace spdlog::level;
  constexpr level_enum kLevels[] = {info, warn, err, critical};
  return kLevels[static_cast<int>(severity)];
}

std::string_view DamageName(PathKind kind) {
  if (kind == PathKind::Link) return "A symbolic link";
  return kind == PathKind::Folder ? "A folder" : "A FIFO, socket or device";
}

/// Renames whatever other than a plain file stands at the path, a link as itself, and says so in `notes`.
void MoveAsideUnlessPlain(const std::string& path, std::vector<std::string>& notes) {
  const PathKind kind = KindAt(path);
  if (kind == PathKind::Missing || kind == PathKind::File) return;
  const std::string aside = path + ".aside";
  RemoveTree(aside);
  std::filesystem::rename(path, aside);
  notes.push_back(
      Format("{0} stood where the log file {1} belongs; it was moved to {2}", DamageName(kind), path, aside));
}

/// Opens no link and waits for no reader of a FIFO; what opens is kept only when it is a plain file.
int OpenForAppending(const std::string& path) {
  const int file =
      open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK, 0644);
  if (file < 0) return -1;
  struct stat status {};
  if (fstat(file, &status) == 0 && S_ISREG(status.st_mode)) return file;
  close(file);
  errno = EEXIST;
  return -1;
}

using Stream = std::unique_ptr<std::FILE, decltype([](std::FILE* stream) { std::fclose(stream); })>;

/// The file of one day.
struct DayFile {
  Stream stream;
  std::string path;
  uint64_t size = 0;
  /// The start of the next day.
  Clock::time_point ends;
  bool isFull = false;
};

std::tm LocalDate(Clock::time_point time) {
  const std::time_t seconds = Clock::to_time_t(time);
  std::tm date{};
  localtime_r(&seconds, &date);
  return date;
}

Clock::time_point NextMidnight(std::tm date) {
  date.tm_hour = date.tm_min = date.tm_sec = 0;
  ++date.tm_mday;
  date.tm_isdst = -1;
  return Clock::from_time_t(std::mktime(&date));
}

/// Throws when no plain file can be opened at the day's name.
DayFile OpenDay(const std::string& folder, const std::string& prefix, Clock::time_point now,
                std::vector<std::string>& notes) {
  const std::tm date = LocalDate(now);
  DayFile day;
  day.path =
      Format("{0}/{1}_{2:D4}-{3:D2}-{4:D2}.xlog", folder, prefix, date.tm_year + 1900, date.tm_mon + 1, date.tm_mday);
  day.ends = NextMidnight(date);
  // A second try, for what takes the name between the look and the open.
  int file = -1;
  for (int tries = 0; file < 0 && tries < 2; ++tries) {
    MoveAsideUnlessPlain(day.path, notes);
    file = OpenForAppending(day.path);
  }
  if (file < 0) throw std::system_error(errno, std::generic_category(), "cannot open " + day.path);
  struct stat status {};
  fstat(file, &status);
  day.size = static_cast<uint64_t>(status.st_size);
  // A file that is full says so in its last line.
  char end[kLastWords.size()];
  const bool endsFull = day.size >= sizeof end &&
                        pread(file, end, sizeof end, static_cast<off_t>(day.size - sizeof end)) == sizeof end &&
                        std::string_view(end, sizeof end) == kLastWords;
  day.isFull = endsFull || day.size + kRoomForLastLine > LogFiles::kMostBytes;
  day.stream.reset(fdopen(file, "a+"));
  if (!day.stream) {
    close(file);
    throw std::system_error(errno, std::generic_category(), "cannot open " + day.path);
  }
  return day;
}

struct LogFilesState {
  std::mutex mutex;
  std::string folder;
  std::string prefix;
  std::optional<DayFile> file;
  /// What opening the file had to move aside, for its first lines.
  std::vector<std::string> notes;
  spdlog::pattern_formatter formatter{"[%L][%Y-%m-%d %H:%M:%S.%e][%t]%v", spdlog::pattern_time_type::local, "\n"};
  Severity lowest = Severity::Information;
  std::optional<Severity> echo;
  std::optional<std::vector<std::string>> heldEcho;

  void Echo(std::string line) {
    if (heldEcho) return heldEcho->push_back(std::move(line));
    std::fprintf(stderr, "%s\n", line.c_str());
  }

  void OpenNextDay(Clock::time_point now) {
    file.reset();
    try {
      file = OpenDay(folder, prefix, now, notes);
    } catch (const std::exception& error) {
      std::fprintf(stderr, "No log file is written: %s\n", Escaped(error.what()).c_str());
    }
  }

  void ToFile(Severity severity, std::string_view tag, std::string_view text, Clock::time_point now) {
    if (!file) return;
    if (now >= file->ends) OpenNextDay(now);
    if (!file || file->isFull) return;
    const std::string body = std::string("[").append(tag).append("] ").append(text);
    spdlog::memory_buf_t line;
    formatter.format(spdlog::details::log_msg(now, {}, prefix, ToLevel(severity), body), line);
    if (file->size + line.size() + kRoomForLastLine > LogFiles::kMostBytes) {
      file->isFull = true;
      std::string last = Format("[{0}] This log file has reached its bound of {1} MiB: {2}", tag,
                                LogFiles::kMostBytes >> 20, kLastWords);
      last.pop_back();
      line.clear();
      formatter.format(spdlog::details::log_msg(now, {}, prefix, spdlog::level::warn, last), line);
      severity = Severity::Error;
    }
    file->size += std::fwrite(line.data(), 1, line.size(), file->stream.get());
    if (severity >= Severity::Error) std::fflush(file->stream.get());
  }

  void Write(Severity severity, std::string_view tag, std::string_view text) {
    const Clock::time_point now = Clock::now();
    const auto level = ToLevel(severity);
    // The file and the terminal show a line alike.
    const std::string clean = Escaped(text, Breaks::Indented);
    ToFile(severity, Escaped(tag), clean, now);
    if (echo && severity >= *echo)
      Echo(std::string("[").append(spdlog::level::to_short_c_str(level)).append("] ").append(clean));
  }
};

template <class Use>
void WithState(Use use) {
  auto& state = Immortal<LogFilesState>();
  std::scoped_lock lock(state.mutex);
  use(state);
}

}  // namespace

void LogFiles::Open(const std::string& given, const std::string& prefix) {
  const std::string folder = WithoutTrailingSeparator(given);
  std::vector<std::string> notes;
  if (const std::string aside = MakeFolderMovingAside(folder); !aside.empty())
    notes.push_back(
        Format("Something other than a folder stood where the log folder belongs; it was moved to {0}", aside));
  DayFile day = OpenDay(folder, prefix, Clock::now(), notes);
  const std::string path = std::filesystem::absolute(day.path).lexically_normal();
  WithState([&](LogFilesState& state) {
    state.folder = folder;
    state.prefix = prefix;
    state.file = std::move(day);
    state.notes = std::move(notes);
    if (state.echo) state.Echo("[I] The log is " + Escaped(path));
  });
}

void LogFiles::SetLowestSeverity(Severity severity) {
  WithState([&](LogFilesState& state) { state.lowest = severity; });
}

void LogFiles::SetEcho(std::optional<Severity> lowest) {
  WithState([&](LogFilesState& state) { state.echo = lowest; });
}

void LogFiles::Write(Severity severity, std::string_view tag, std::string_view text) {
  WithState([&](LogFilesState& state) {
    for (const std::string& note : std::exchange(state.notes, {})) state.Write(Severity::Warning, tag, note);
    if (severity >= state.lowest) state.Write(severity, tag, text);
  });
}

void LogFiles::HoldEcho() {
  WithState([](LogFilesState& state) { state.heldEcho.emplace(); });
}

void LogFiles::ReleaseEcho(bool show) {
  WithState([&](LogFilesState& state) {
    std::optional<std::vector<std::string>> held = std::exchange(state.heldEcho, std::nullopt);
    if (show && held)
      for (std::string& line : *held) state.Echo(std::move(line));
  });
}

void LogFiles::Flush() {
  WithState([](LogFilesState& state) {
    if (state.file) std::fflush(state.file->stream.get());
  });
}

void LogFiles::Close() {
  WithState([](LogFilesState& state) {
    state.file.reset();
    state.notes.clear();
  });
}

}  // namespace vostrel
