#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "engine/host/host_settings.h"

namespace vostrel {

enum class ExitStatus { Quit = 0, StartFailed = 1, BadUsage = 2 };

/// The command line, which stands for what a phone supplies.
struct HostOptions {
  std::string packageFolder;
  std::string dataFolder;
  bool isHeadless = false;
  int width = 750;
  int height = 1334;
  /// Quit after this many frames.
  std::optional<int64_t> frames;
  std::optional<uint32_t> seed;
  /// Standard error shows the log's warnings and errors; every line with the one, none with the other.
  bool isVerbose = false;
  bool isQuiet = false;
  bool hasFixedClock = false;
  std::string inputFile;
  HostSettings settings;
};

/// The options; or, after printing the help or one line on what is wrong, the status to exit with.
std::variant<HostOptions, ExitStatus> ParseHostOptions(int argc, const char* const* argv);

}  // namespace vostrel
