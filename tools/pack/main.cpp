#include <cstdio>
#include <exception>
#include <string>

#include <CLI/CLI.hpp>

#include "pack/build.h"

namespace {

struct BuildOptions {
  std::string source;
  std::string out;
  std::string base;
};

void AddBuildCommand(CLI::App& app, BuildOptions& options) {
  CLI::App& command = *app.add_subcommand("build", "Pack a source tree");
  command.add_option("SRC", options.source, "A folder that holds builtin/, data/ or bundles/")->required();
  command.add_option("OUT", options.out, "The package to write; an earlier package there is replaced")->required();
  command.add_option("--base", options.base, "Lay the tree over a copy of this package")->type_name("PACKAGE");
  command.callback([&] { vostrel::BuildPackage(options.source, options.out, options.base); });
}

int Fail(const std::exception& error, int status) {
  std::fprintf(stderr, "vostrel-pack: %s\n", error.what());
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app("Makes the packages that the client runs.", "vostrel-pack");
  app.require_subcommand(1);
  BuildOptions build;
  AddBuildCommand(app, build);
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& help) {
    return app.exit(help);
  } catch (const CLI::ParseError& error) {
    return Fail(error, 2);
  } catch (const std::exception& error) {
    return Fail(error, 1);
  }
  return 0;
}
