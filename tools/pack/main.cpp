#include <cstdio>
#include <exception>
#include <string>

#include <CLI/CLI.hpp>

#include "pack/build.h"
#include "pack/table_check.h"
#include "pack/update.h"

namespace {

struct BuildOptions {
  std::string source;
  std::string out;
  std::string base;
};

void Build(const BuildOptions& options) {
  vostrel::BuildPackage(options.source, options.out, options.base);
  for (const std::string& slip : vostrel::FindTableSlips(options.source)) {
    std::fprintf(stderr, "vostrel-pack: warning: %s\n", slip.c_str());
  }
}

void AddBuildCommand(CLI::App& app, BuildOptions& options) {
  CLI::App& command = *app.add_subcommand("build", "Pack a source tree");
  command.add_option("SRC", options.source, "A folder that holds builtin/, data/ or bundles/")->required();
  command.add_option("OUT", options.out, "The package to write; an earlier package there is replaced")->required();
  command.add_option("--base", options.base, "Lay the tree over a copy of this package")->type_name("PACKAGE");
  command.callback([&] { Build(options); });
}

struct UpdateOptions {
  std::string older;
  std::string newer;
  std::string folder;
  bool force = false;
};

void AddUpdateCommand(CLI::App& app, UpdateOptions& options) {
  CLI::App& command = *app.add_subcommand("update", "Make the update archive that leads from one package to another");
  command.add_option("OLD", options.older, "The package that clients have")->required();
  command.add_option("NEW", options.newer, "The package that they are to have")->required();
  command.add_option("DIR", options.folder, "The update folder, which holds the archives and their list")->required();
  command.add_flag("--force", options.force, "Send clients to the store for NEW instead of making an archive");
  command.callback([&] { vostrel::PackUpdate(options.older, options.newer, options.folder, options.force); });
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
  UpdateOptions update;
  AddUpdateCommand(app, update);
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
