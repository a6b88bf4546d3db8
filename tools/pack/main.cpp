/*
 * Runs the command line of the packer: subcommands are registered with a callback, and parsing the
 * arguments fills their options and runs the chosen one. The option structs live in main because
 * the parser and the callbacks hold references to them throughout that parse. Whatever a callback
 * throws therefore comes out of the parse too, and main turns it into a line on stderr and an exit
 * status: 1 for failed work, 2 for a command line that cannot be parsed.
 */
#include <cstdio>
#include <exception>
#include <string>

#include <CLI/CLI.hpp>

#include "engine/base/format.h"
#include "pack/build.h"
#include "pack/content_check.h"
#include "pack/table_reference.h"
#include "pack/update.h"

namespace {

struct BuildOptions {
  std::string source;
  std::string out;
  std::string base;
};

// Exactly 1 goes without the plural, so a count of 0 gives "0 bundles". `thing` has to be a phrase
// that takes a plain "s".
std::string Counted(size_t count, std::string_view thing) {
  return vostrel::Format("{0} {1}{2}", count, thing, count == 1 ? "" : "s");
}

/// One line of counts and size.
std::string Describe(const vostrel::Package& package) {
  const std::string dataFolder = package.DataFolder() + "/";
  size_t data = 0, builtins = 0, bytes = 0;
  for (const auto& [name, content] : package.files) {
    // Adding the bool adds 0 or 1. The slash at the end of `dataFolder` keeps a sibling out: with
    // "data/", a file under "database/" is not counted.
    data += name.starts_with(dataFolder);
    builtins += name.starts_with(vostrel::Package::kBuiltinFolder);
    bytes += content.size();
  }
  // The rest are the bundles and their manifest.
  const size_t bundles = package.files.size() - data - builtins - 1;
  // The size is rounded up to whole KiB: 1 byte and 1024 bytes both give 1, and 1025 bytes give 2.
  return vostrel::Format("{0}, {1}, {2}; {3} KiB", Counted(data, "data file"), Counted(bundles, "bundle"),
                         Counted(builtins, "built-in resource"), (bytes + 1023) / 1024);
}

void Build(const BuildOptions& options) {
  const vostrel::Package package = vostrel::PackTree(options.source, options.out, options.base);
  // The check works on the package in memory, before Save. Its warnings and errors are all printed
  // before the throw below, so one run shows everything that it found, and Save is reached only
  // when there are no errors.
  const vostrel::ContentReport report = vostrel::CheckContent(options.source, package);
  for (const std::string& warning : report.warnings)
    std::fprintf(stderr, "vostrel-pack: warning: %s\n", warning.c_str());
  for (const std::string& error : report.errors) std::fprintf(stderr, "vostrel-pack: error: %s\n", error.c_str());
  if (!report.errors.empty()) {
    throw std::runtime_error(
        vostrel::Format("{0}, so {1} is left as it was", Counted(report.errors.size(), "error"), options.out));
  }
  package.Save(options.out);
  std::printf("vostrel-pack: wrote %s: %s\n", options.out.c_str(), Describe(package).c_str());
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

void Update(const UpdateOptions& options) {
  const vostrel::UpdateSummary summary =
      vostrel::PackUpdate(options.older, options.newer, options.folder, options.force);
  // Nothing is printed until PackUpdate has returned, so a failed update claims no changed file
  // and no entry. A forced update has no files to list and prints the entry alone.
  for (const std::string& file : summary.changedFiles) std::printf("vostrel-pack: changed: %s\n", file.c_str());
  const vostrel::ResListInfo& entry = summary.entry;
  std::printf(
      "vostrel-pack: entered in %s/res_list.json: %s, version %d, resCode %d, resFlag %d, fileSize %lld, "
      "fileSha256 %s\n",
      options.folder.c_str(), entry.resName.c_str(), entry.version, entry.resCode, entry.resFlag,
      static_cast<long long>(entry.fileSize), entry.fileSha256.c_str());
}

void AddUpdateCommand(CLI::App& app, UpdateOptions& options) {
  CLI::App& command = *app.add_subcommand("update", "Make the update archive that leads from one package to another");
  command.add_option("OLD", options.older, "The package that clients have")->required();
  command.add_option("NEW", options.newer, "The package that they are to have")->required();
  command.add_option("DIR", options.folder, "The update folder, which holds the archives and their list")->required();
  command.add_flag("--force", options.force, "Send clients to the store for NEW instead of making an archive");
  command.callback([&] { Update(options); });
}

void AddTablesCommand(CLI::App& app) {
  CLI::App& command = *app.add_subcommand("tables", "Print the columns of every table, as docs/formats.md gives them");
  // fputs writes the text as it stands; as a printf format, a percent sign in it would be taken
  // for a conversion.
  command.callback([] { std::fputs(vostrel::DescribeTables().c_str(), stdout); });
}

int Fail(const std::exception& error, int status) {
  std::fprintf(stderr, "vostrel-pack: %s\n", error.what());
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app("Makes the packages that the client runs.", "vostrel-pack");
  // Without this, a call that names no subcommand would parse well, run no callback and end with
  // status 0.
  app.require_subcommand(1);
  BuildOptions build;
  AddBuildCommand(app, build);
  UpdateOptions update;
  AddUpdateCommand(app, update);
  AddTablesCommand(app);
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& help) {
    // A request for help arrives as CLI::Success, which derives from CLI::ParseError, so its
    // handler must stand before the next one; otherwise help would end with status 2.
    return app.exit(help);
  } catch (const CLI::ParseError& error) {
    return Fail(error, 2);
  } catch (const std::exception& error) {
    return Fail(error, 1);
  }
  return 0;
}
