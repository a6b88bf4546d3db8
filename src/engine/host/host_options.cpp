/*
 * Turns the command line into `HostOptions` with CLI11. The options are first declared with their
 * targets and checks, and `parse` then fills them in. Help and bad usage are printed here and come
 * back as an exit status, so the caller receives options only from a command line that passed.
 */
#include "engine/host/host_options.h"

#include <cstdio>

#include <CLI/App.hpp>
#include <CLI/Config.hpp>
#include <CLI/Formatter.hpp>

#include "engine/base/ascii.h"

namespace vostrel {
namespace {

constexpr int kLongestSide = 8192;

bool ReadSide(std::string_view text, int& side) {
  // Text that is no number becomes 0, which the range check below refuses.
  side = ParseNumber<int>(text).value_or(0);
  return side >= 1 && side <= kLongestSide;
}

void ReadSize(std::string_view text, HostOptions& options) {
  // "750x1334" is split into 750 and 1334. The missing cross is tested first, as `cross + 1` would
  // otherwise wrap to 0 and take the whole text as the height.
  const size_t cross = text.find('x');
  if (cross == std::string_view::npos || !ReadSide(text.substr(0, cross), options.width) ||
      !ReadSide(text.substr(cross + 1), options.height)) {
    throw CLI::ValidationError("--size", "expected WIDTHxHEIGHT, each from 1 to " + std::to_string(kLongestSide));
  }
}

// A CLI11 check returns an empty string for success, so an empty answer from `ExistingDirectory`
// means that the folder does exist.
std::string RefuseSourceTree(const std::string& folder) {
  const bool isSource = CLI::ExistingDirectory(folder + "/data/LuaScript").empty();
  return isSource ? folder + " is a source tree; make a package of it with vostrel-pack build" : "";
}

}  // namespace

std::variant<HostOptions, ExitStatus> ParseHostOptions(int argc, const char* const* argv) {
  HostOptions options;
  CLI::App app("The game client.", "vostrel");
  // Must come before the options are added, as each copies these defaults. With it, "--seed 1
  // --seed 2" means 2 instead of being an error.
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.add_option("--package", options.packageFolder, "The package to run, as vostrel-pack makes it")
      ->required()
      ->check(CLI::ExistingDirectory)
      ->check(RefuseSourceTree);
  app.add_option("--data", options.dataFolder, "The folder for updates, logs and preferences")->required();
  app.add_flag("--headless", options.isHeadless, "Open no window");
  app.add_option_function<std::string>(
      "--size", [&](const std::string& text) { ReadSize(text, options); }, "The screen in pixels [750x1334]");
  // The main loop counts frames from 1 and quits on an equal number, so 0 would never end the run.
  app.add_option("--frames", options.frames, "Quit after this many frames")->check(CLI::Range(1, INT32_MAX));
  app.add_option("--seed", options.seed, "Start the random source from this number");
  CLI::Option* verbose =
      app.add_flag("--verbose", options.isVerbose, "Show every log line on standard error, not only problems");
  // Giving both flags is a parse error, not a matter of which comes last.
  app.add_flag("--quiet", options.isQuiet, "Show no log line on standard error")->excludes(verbose);
  app.add_flag("--fixed-clock", options.hasFixedClock, "Count 1/30 s for each frame, and do not wait between frames");
  app.add_option("--input", options.inputFile, "Play this file of recorded input")->check(CLI::ExistingFile);
  app.add_option("--platform-name", options.settings.platformName, "The platform's name in the update address")
      ->capture_default_str();
  app.add_option("--platform-number", options.settings.platformNumber, "The platform's number, as scripts see it")
      ->capture_default_str();
  // `CLI::Success`, which a request for help throws, is itself a `ParseError`. Its handler must
  // stand first, or help would end as bad usage.
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& help) {
    app.exit(help);
    return ExitStatus::Quit;
  } catch (const CLI::ParseError& error) {
    std::fprintf(stderr, "vostrel: %s\n", error.what());
    return ExitStatus::BadUsage;
  }
  return options;
}

}  // namespace vostrel
