// The update from end to end: the packing tool, the development server and the client as a program.

#include <cstdlib>
#include <filesystem>
#include <map>
#include <thread>

#include <gmock/gmock.h>

#include "core/text/string_utility.h"
#include "engine/base/delegate.h"
#include "engine/base/files.h"
#include "engine/base/format.h"
#include "engine/loop/random.h"
#include "res/formats/data_file_name.h"
#include "res/formats/update_list.h"
#include "support/dev_server.h"
#include "support/shell.h"
#include "support/trickling_server.h"

namespace vostrel {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

class UpdatedClient : public testing::Test {
 protected:
  std::string Run(const std::string& command) const {
    const auto [status, output] = RunShell(Format("cd {0} && '{1}'/bin/{2}", folder.path(), BuildFolder(), command));
    EXPECT_EQ(status, 0) << output;
    return output;
  }

  /// The sample, as the package "v<code>", with a script that says which one it is.
  void Build(int code, int buildTime = 1) const {
    folder.Write("source/builtin/VersionTag.txt",
                 Format(R"({{"version": 1, "resVersion": {0}, "buildTime": {1}, "httpsAddress": "{2}", "resDir": "r",
                   "packageName": "org.a-b&c $(d)é"}})",
                        code, buildTime, address));
    folder.Write("source/data/LuaScript/main.lua", Format(R"(
      Client = {{BeginInitGame = function() end}}
      LuaLog.Info("script {0} sees " .. LuaHelper.GetResCodeDesc())
      LuaHelper.UploadRecentLog("why"))",
                                                          code));
    if (part > 0) {
      folder.Write("source/data/LuaScript/part.lua", Format("return 'part {0}'", part));
      folder.Write("source/data/LuaScript/main.lua",
                   *ReadFile(folder / "source/data/LuaScript/main.lua") +
                       Format("\nLuaLog.Info('script {0} runs ' .. require('part'))", code));
    }
    // Its whole dialog is a button in the middle of the screen.
    const std::string panel = "builtin/Internal/Launch/LaunchPanel.json";
    folder.Write("source/" + panel, ReadFile(SourceFolder() + "/tests/scenarios/shared/" + panel).value());
    Run(Format("vostrel-pack build source v{0} --base '{1}/sample'", code, BuildFolder()));
  }
  void Publish(int code, std::string_view options = "") const {
    Build(code);
    Run(Format("vostrel-pack update v{0} v{1} {2} {3}", code - 1, code, updates, options));
  }
  std::string Launch() const {
    return Run("vostrel --package v2 --data data --headless --fixed-clock --frames 300 --verbose");
  }
  /// Taps the launch panel's dialog, which has long been open by then.
  std::string LaunchAndTap() const {
    folder.Write("taps", "200 down 375 667\n201 up 375 667\n");
    return Run("vostrel --package v2 --data data --headless --fixed-clock --frames 500 --verbose --input taps");
  }

  DevServer server;
  TempFolder folder;
  const std::string updates = server.root() / "r/Android/Release";
  /// The resource server's address in the packages that are built.
  std::string address = server.address();
  /// With a number, the scripts have a module of their own that says it, and the main script what it runs.
  int part = 0;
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

// Each row: what is put in the cache of code 4, whose module comes from code 3. The start after it, with no list to be
// had, runs code 2 whole; the next one, with the list, code 4 whole again. Nothing outside the data folder changes.
TEST_F(UpdatedClient, AfterDamageToTheCacheEachStartRunsOneVersion) {
  namespace fs = std::filesystem;
  part = 2;
  Build(2);
  part = 3;
  Publish(3);
  Publish(4);
  EXPECT_THAT(Launch(), AllOf(HasSubstr("script 4 sees 0.0.4"), HasSubstr("script 4 runs part 3")));
  const std::string module = "data/_Cache/" + DataFileName("bin", "LuaScript/part");
  ASSERT_EQ(KindAt(folder / module), PathKind::File);
  fs::copy(folder / "data", folder / "applied", fs::copy_options::recursive);

  const fs::path outside = folder / "outside";
  auto copyOut = [&](const std::string& from, const std::string& to) {
    fs::copy(folder / from, outside / to, fs::copy_options::recursive);
    fs::remove_all(folder / from);
    fs::create_symlink(outside / to, folder / from);
  };
  // By their sizes and digests: a module of 100 GiB is not read into memory.
  auto outsideFiles = [&] {
    std::map<std::string, std::string> files;
    for (const auto& item : fs::recursive_directory_iterator(outside)) {
      if (!item.is_regular_file()) continue;
      std::string& record = files[item.path()] = std::to_string(item.file_size());
      if (item.file_size() < 1'000'000) record += StringUtility::CalculateStringSHA256(*ReadFile(item.path()));
    }
    return files;
  };
  const std::pair<const char*, Action> cases[] = {
      {"an empty folder in place of the module",
       [&] {
         fs::remove(folder / module);
         fs::create_directory(folder / module);
       }},
      {"the module a link to an outside copy of it", [&] { copyOut(module, "module"); }},
      {"the module of 100 GiB", [&] { fs::resize_file(folder / module, uintmax_t{100} << 30); }},
      {"_Cache/bin a link to an outside copy of it", [&] { copyOut("data/_Cache/bin", "bin"); }},
      {"_Cache a link to an outside copy of it whose list is damaged",
       [&] {
         copyOut("data/_Cache", "cache");
         fs::resize_file(outside / "cache/.files", 10);
       }},
  };
  const std::string list = updates + "/res_list.json";
  for (const auto& [damage, make] : cases) {
    fs::remove_all(folder / "data");
    fs::remove_all(outside);
    fs::copy(folder / "applied", folder / "data", fs::copy_options::recursive);
    fs::create_directories(outside);
    make();
    const std::map<std::string, std::string> outsideBefore = outsideFiles();

    fs::rename(list, list + ".away");
    EXPECT_THAT(Launch(), AllOf(HasSubstr("script 2 sees 0.0.2"), HasSubstr("script 2 runs part 2"),
                                Not(HasSubstr("part 3")), Not(HasSubstr("0.0.4"))))
        << damage;
    fs::rename(list + ".away", list);
    EXPECT_THAT(Launch(),
                AllOf(HasSubstr("script 4 sees 0.0.4"), HasSubstr("script 4 runs part 3"), Not(HasSubstr("part 2"))))
        << damage;

    EXPECT_TRUE(outsideFiles() == outsideBefore) << damage;
  }
}

TEST_F(UpdatedClient, AForcedEntryStopsTheStartUpAndNothingIsDownloaded) {
  Build(2);
  Publish(3);
  Publish(4, "--force");
  EXPECT_THAT(Launch(), AllOf(HasSubstr("需要下载新包！"), Not(HasSubstr(" sees "))));
  EXPECT_TRUE(std::filesystem::is_empty(folder / "data/_Cache"));
}

TEST_F(UpdatedClient, ALargeUpdateWaitsForTheLaunchPanelsButton) {
  Build(2);
  std::string noise(150'000, '\0');
  for (char& byte : noise) byte = static_cast<char>(Random::Bits());
  folder.Write("source/data/Noise.bin", noise);
  Publish(3);
  EXPECT_THAT(Launch(), Not(HasSubstr(" sees ")));
  EXPECT_THAT(LaunchAndTap(), HasSubstr("script 3 sees 0.0.3"));
}

TEST_F(UpdatedClient, TheButtonOfAForcedUpdateOpensTheStore) {
  const std::string opener = folder.Write("bin/xdg-open", "#!/bin/sh\necho \"$@\" >\"$0.got\"\n");
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  setenv("PATH", (folder / "bin").c_str(), 1);
  Build(2);
  Publish(3, "--force");
  LaunchAndTap();
  const auto asked = [&] { return ReadFile(opener + ".got").value_or(""); };
  for (int i = 0; i < 1000 && asked().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(asked(), "market://details?id=org.a-b%26c%20%24%28d%29%C3%A9\n");
}

// The first start downloads from a server that takes seconds over it; a second start meanwhile is refused before it
// touches the folder, and the first applies the whole update.
TEST_F(UpdatedClient, ASecondStartWhileTheFirstDownloadsIsRefusedAndTheFirstAppliesItWhole) {
  Build(2);
  Publish(3);
  std::string archive;
  for (const auto& item : std::filesystem::directory_iterator(updates))
    if (item.path().extension() == ".zip") archive = *ReadFile(item.path());
  ASSERT_FALSE(archive.empty());
  // Four bytes at a time, the archive takes about four seconds.
  const TricklingServer trickling(*ReadFile(updates + "/res_list.json"), archive, false,
                                  std::chrono::microseconds(16'000'000 / std::ssize(archive)));
  address = trickling.address();
  Build(2);

  const std::string start =
      Format("'{0}'/bin/vostrel --package v2 --data data --headless --fixed-clock ", BuildFolder());
  const Outcome outcome =
      RunShell("cd " + folder.path() + "; " + start + "--frames 600 --verbose >first 2>&1 & first=$!; " +
               "until [ -e data/_Tmp/Update.zip ] || ! kill -0 $first; do sleep 0.02; done; " + start +
               "--frames 100 --verbose; echo \"second $?\"; [ -e data/_Tmp/Update.zip ] && echo downloading; " +
               "wait $first; echo \"first $?\"");
  EXPECT_EQ(outcome.output,
            "vostrel: the data folder data is in use by another client\nsecond 1\ndownloading\nfirst 0\n");
  EXPECT_THAT(ReadFile(folder / "first").value_or(""),
              AllOf(HasSubstr("script 3 sees 0.0.3"), Not(HasSubstr("in use"))));
  EXPECT_THAT(Launch(), AllOf(HasSubstr("script 3 sees 0.0.3"), HasSubstr("No files need to be updated")));
}

// The newest entry is followed by many of a lower code in the older form, which give no size: none of them is
// fetched, so none counts, and a headless start, which nobody answers, is not asked.
TEST_F(UpdatedClient, EntriesOfLowerCodesBehindTheNewestAreNotCountedSoNobodyIsAsked) {
  Build(2);
  Publish(3);
  Publish(4);
  std::vector<ResListInfo> list = ReadUpdateList(*ReadFile(updates + "/res_list.json"));
  ASSERT_EQ(list.size(), 2u);
  ResListInfo older = list.front();
  older.fileSize = 0;
  older.fileSha256.clear();
  list.erase(list.begin());
  list.insert(list.end(), 100'000, older);
  WriteFile(updates + "/res_list.json", WriteUpdateList(list));

  const std::string first = Launch();
  EXPECT_THAT(first, AllOf(HasSubstr("script 4 sees 0.0.4"), HasSubstr("Res code is Error：3, 4")));
  EXPECT_THAT(Launch(), AllOf(HasSubstr("script 4 sees 0.0.4"), HasSubstr("No files need to be updated")));
}

}  // namespace
}  // namespace vostrel
