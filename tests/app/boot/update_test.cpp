// The update from end to end: the packing tool, the development server and the client as a program.

#include <cstdlib>
#include <filesystem>

#include <gmock/gmock.h>

#include "engine/base/files.h"
#include "engine/base/format.h"
#include "support/dev_server.h"

namespace vostrel {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

class UpdatedClient : public testing::Test {
 protected:
  std::string Run(const std::string& command) const {
    const std::string line = Format("cd {0} && '{1}'/bin/{2} >output 2>&1", folder.path(), BuildFolder(), command);
    const int status = std::system(line.c_str());
    std::string output = ReadFile(folder / "output").value_or("");
    EXPECT_EQ(status, 0) << output;
    return output;
  }

  /// The sample, as the package "v<code>", with a script that says which one it is.
  void Build(int code, int buildTime = 1) const {
    folder.Write(
        "source/builtin/VersionTag.txt",
        Format(R"({{"version": 1, "resVersion": {0}, "buildTime": {1}, "httpsAddress": "{2}", "resDir": "r"}})", code,
               buildTime, server.address()));
    folder.Write("source/data/LuaScript/main.lua", Format(R"(
      Client = {{BeginInitGame = function() end}}
      LuaLog.Info("script {0} sees " .. LuaHelper.GetResCodeDesc())
      LuaHelper.UploadRecentLog("why"))",
                                                          code));
    Run(Format("vostrel-pack build source v{0} --base '{1}/sample'", code, BuildFolder()));
  }
  void Publish(int code, std::string_view options = "") const {
    Build(code);
    Run(Format("vostrel-pack update v{0} v{1} {2} {3}", code - 1, code, updates, options));
  }
  std::string Launch() const {
    return Run("vostrel --package v2 --data data --headless --fixed-clock --frames 300 --verbose");
  }

  DevServer server;
  TempFolder folder;
  const std::string updates = server.root() / "r/Android/Release";
};

TEST_F(UpdatedClient, RunsTheNewScriptsInTheSameLaunchUntilAnotherBuildIsInstalled) {
  Build(2);
  Publish(3);
  Publish(4);
  EXPECT_THAT(Launch(), HasSubstr("script 4 sees 0.0.4"));
  EXPECT_THAT(ReadFile(server.root() / "r/Android/Logs/202501010000-why.xlog"),
              testing::Optional(HasSubstr("script 4 sees 0.0.4")));
  EXPECT_THAT(Launch(), AllOf(HasSubstr("No files need to be updated"), HasSubstr("script 4 sees 0.0.4")));

  server.Stop();
  Build(2, 2);
  EXPECT_THAT(Launch(), HasSubstr("script 2 sees 0.0.2"));
  EXPECT_TRUE(std::filesystem::is_empty(folder / "data/_Cache"));
}

TEST_F(UpdatedClient, AForcedEntryStopsTheStartUpAndNothingIsDownloaded) {
  Build(2);
  Publish(3);
  Publish(4, "--force");
  EXPECT_THAT(Launch(), AllOf(HasSubstr("需要下载新包！"), Not(HasSubstr(" sees "))));
  EXPECT_TRUE(std::filesystem::is_empty(folder / "data/_Cache"));
}

}  // namespace
}  // namespace vostrel
