// The sample, played by pointer from the launch panel to the quit button, against the development server.

#include <filesystem>
#include <sstream>

#include <gmock/gmock.h>

#include "engine/base/files.h"
#include "engine/base/format.h"
#include "pack/build.h"
#include "support/dev_server.h"
#include "support/folders.h"
#include "support/shell.h"

namespace vostrel {
namespace {

namespace fs = std::filesystem;

/// The sample, with the addresses of a server on another port.
void PackFor(const DevServer& server, const std::string& out) {
  const TempFolder overlay;
  for (const char* file : {"builtin/VersionTag.txt", "data/LuaScript/net/address.lua"}) {
    std::string text = ReadFile(SourceFolder() + "/sample/" + file).value();
    // The server's port differs from run to run, so it replaces the sample's 18080, whatever its
    // length. In a file without that number find gives npos and replace throws out_of_range, so no
    // package is built with a wrong address.
    overlay.Write(file, text.replace(text.find("18080"), 5, std::to_string(server.port())));
  }
  BuildPackage(overlay.path(), out, BuildFolder() + "/sample");
}

TEST(Tour, PlaysTheWholeSampleWithoutAnError) {
  const DevServer server;
  fs::copy(BuildFolder() + "/server", server.root().path(), fs::copy_options::recursive);
  const std::string folder = BuildFolder() + "/tour";
  // Data left by an earlier run would change the client's starting state and could satisfy the
  // preferences check at the end.
  fs::remove_all(folder);
  fs::create_directories(folder);
  PackFor(server, folder + "/package");

  // The fixed clock and the seed keep the run repeatable, which the scripted pointer input needs
  // to meet the right screens.
  const auto [status, log] =
      RunShell(Format("cd '{0}' && ../bin/vostrel --package package --data data --headless --fixed-clock --seed 1 "
                      "--verbose --frames 4000 --input '{1}/sample/tour.txt'",
                      folder, SourceFolder()));
  EXPECT_EQ(status, 0) << log;

  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_FALSE(line.starts_with("[W]") || line.starts_with("[E]") || line.starts_with("[X]")) << line;
  }
  size_t at = 0;
  for (const char* milestone : {"resCode = 0.0.2", "Opened Login", "Logged in at level 12", "Opened Hall", "Opened Bag",
                                "Equipped axe", "Opened Shop", "Bought ", "Opened Heroes", "Opened Settings",
                                "Opened Battle", "The fight is won", "The reward is in the purse", "Opened Hall",
                                "Collected the toll", "Quit by the player", "OnApplicationQuit!"}) {
    // Each search starts at the previous match, so the milestones must appear in this order, and
    // the second Opened Hall has to come after the reward. Two equal neighbours in the list would
    // both be met by one line.
    at = log.find(milestone, at);
    ASSERT_NE(at, std::string::npos) << "The tour did not reach \"" << milestone << "\":\n" << log;
  }
  EXPECT_THAT(ReadFile(folder + "/data/preferences.json").value(), testing::HasSubstr("musicVolume"));
}

}  // namespace
}  // namespace vostrel
