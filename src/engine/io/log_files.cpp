#include "engine/io/log_files.h"

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <spdlog/logger.h>
#include <spdlog/sinks/daily_file_sink.h>

#include "engine/base/immortal.h"

namespace vostrel {
namespace {

struct LogFilesState {
  std::mutex mutex;
  std::optional<spdlog::logger> file;
  LogFiles::Severity lowest = LogFiles::Severity::Information;
  std::optional<LogFiles::Severity> echo;
  std::optional<std::vector<std::string>> heldEcho;

  void Echo(std::string line) {
    if (heldEcho) return heldEcho->push_back(std::move(line));
    std::fprintf(stderr, "%s\n", line.c_str());
  }
};

template <class Use>
void WithState(Use use) {
  auto& state = Immortal<LogFilesState>();
  std::scoped_lock lock(state.mutex);
  use(state);
}

spdlog::level::level_enum ToLevel(LogFiles::Severity severity) {
  using namespace spdlog::level;
  constexpr level_enum kLevels[] = {info, warn, err, critical};
  return kLevels[static_cast<int>(severity)];
}

}  // namespace

void LogFiles::Open(const std::string& folder, const std::string& prefix) {
  auto sink = std::make_shared<spdlog::sinks::daily_file_sink_st>(folder + "/" + prefix + ".xlog", 0, 0);
  const std::string path = std::filesystem::absolute(sink->filename()).lexically_normal();
  WithState([&](LogFilesState& state) {
    state.file.emplace(prefix, std::move(sink));
    state.file->set_pattern("[%L][%Y-%m-%d %H:%M:%S.%e][%t]%v");
    state.file->flush_on(spdlog::level::err);
    if (state.echo) state.Echo("[I] The log is " + path);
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
    if (severity < state.lowest) return;
    auto level = ToLevel(severity);
    if (state.file) state.file->log(level, std::string("[").append(tag).append("] ").append(text));
    if (state.echo && severity >= *state.echo)
      state.Echo(std::string("[").append(spdlog::level::to_short_c_str(level)).append("] ").append(text));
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
    if (state.file) state.file->flush();
  });
}

void LogFiles::Close() {
  WithState([](LogFilesState& state) { state.file.reset(); });
}

}  // namespace vostrel
