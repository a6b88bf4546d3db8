#include "engine/io/preferences.h"

#include <csignal>
#include <filesystem>
#include <functional>
#include <limits>

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/files.h"
#include "engine/base/format.h"
#include "engine/loop/application.h"
#include "engine/loop/frame.h"
#include "support/folders.h"
#include "support/log_capture.h"

namespace vostrel {
namespace {

struct PreferencesTest : testing::Test {
  PreferencesTest() { Restart(); }
  void Restart() { Preferences::SetFile(file); }

  TempFolder folder;
  const std::string file = folder / "store/preferences.json";
};

TEST_F(PreferencesTest, ValuesKeepTheirKindAndLastOnlyOnceSaved) {
  Preferences::Set("int", -16'777'217);
  Preferences::Set("float", 0.1f);
  Preferences::Set("half", 2.5f);
  Preferences::Set("text", std::string("中\"\n\0", 6));
  EXPECT_THROW(Preferences::Set("float", std::numeric_limits<float>::infinity()), std::invalid_argument);
  EXPECT_THROW(Preferences::Set("text", "\xff"), std::invalid_argument);
  EXPECT_THROW(Preferences::Set("\xed\xa0\x80", 1), std::invalid_argument);
  ASSERT_TRUE(Preferences::Save());
  Preferences::Set("unsaved", 1);

  Restart();
  EXPECT_EQ(Preferences::GetInt("int", 0), -16'777'217);
  EXPECT_EQ(Preferences::GetFloat("float", 0), 0.1f);
  EXPECT_EQ(Preferences::GetString("text", ""), std::string("中\"\n\0", 6));
  EXPECT_EQ(Preferences::GetInt("half", 0), 2);
  EXPECT_EQ(Preferences::GetFloat("int", 0), -16'777'216.0f);
  EXPECT_EQ(Preferences::GetInt("text", 7), 7);
  EXPECT_EQ(Preferences::GetString("int", "-"), "-");
  EXPECT_FALSE(Preferences::HasKey("unsaved"));
}

TEST_F(PreferencesTest, APauseAndTheQuitSave) {
  Preferences::Set("a", 1);
  Application::SetPaused(true);
  EXPECT_EQ(ReadFile(file), R"({"a":1})");
  Preferences::Delete("a");
  Application::Quit();
  RunFrame();
  EXPECT_EQ(ReadFile(file), "{}");
}

TEST_F(PreferencesTest, EachDamagedStoreIsSetAside) {
  LogCapture log;
  for (auto [damage, suffix] : {std::pair{"{\"a\": 1", ".damaged"}, {"[]", ".damaged2"}, {"", ".damaged3"}}) {
    WriteFile(file, damage);
    Restart();
    EXPECT_EQ(Preferences::GetInt("a", 0), 0);
    Preferences::Set("a", 2);
    EXPECT_TRUE(Preferences::Save());
    EXPECT_EQ(ReadFile(file + suffix), damage);
  }
  EXPECT_EQ(log.errors().size(), 3u);
}

/// The most memory that a child held while it read the store at the path, in kB.
long PeakKilobytesToRead(const std::string& path) {
  const pid_t child = fork();
  if (child == 0) {
    Preferences::SetFile(path);
    Preferences::HasKey("a");
    _exit(0);
  }
  rusage usage{};
  int status = -1;
  wait4(child, &status, 0, &usage);
  EXPECT_EQ(status, 0);
  return usage.ru_maxrss;
}

std::string Nested(int depth) {
  return R"({"a": 1, "deep": )" + std::string(depth, '[') + std::string(depth, ']') + "}";
}

TEST_F(PreferencesTest, AnythingButASoundPlainFileIsSetAsideOnceAndTheStoreIsSavedAgain) {
  namespace fs = std::filesystem;
  const TempFolder outside;
  const std::string secret = outside.Write("secret", R"({"a": 5})");
  struct Case {
    std::string name;
    std::function<void()> damage;
    /// Empty for a store that is read as it is.
    std::string problem;
    PathKind aside;
  };
  const Case cases[] = {
      {"a sound file", [&] { WriteFile(file, R"({"a": 1})"); }, "", PathKind::Missing},
      {"a folder", [&] { WriteFile(file + "/inner", "kept"); }, "a folder", PathKind::Folder},
      {"a link to an outside file", [&] { fs::create_symlink(secret, file); }, "a symbolic link", PathKind::Link},
      {"a dangling link", [&] { fs::create_symlink(folder / "gone", file); }, "a symbolic link", PathKind::Link},
      {"a link to itself", [&] { fs::create_symlink(file, file); }, "a symbolic link", PathKind::Link},
      {"a FIFO", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0644), 0); }, "a FIFO, socket or device", PathKind::Other},
      {"its temporary file a link to an outside file", [&] { fs::create_symlink(secret, file + ".tmp"); }, "",
       PathKind::Missing},
      {"ten million brackets deep", [&] { WriteFile(file, std::string(10'000'000, '[')); }, "larger than 8 MiB",
       PathKind::File},
      {"eight million brackets deep", [&] { WriteFile(file, std::string(8'000'000, '[')); }, "not a JSON object",
       PathKind::File},
      {"as deep as the parser goes", [&] { WriteFile(file, Nested(199)); }, "", PathKind::Missing},
      {"one level deeper", [&] { WriteFile(file, Nested(200)); }, "not a JSON object", PathKind::File},
      {"brackets in a text and a comment",
       [&] {
         WriteFile(file, R"({"a": 1, "t": ")" + std::string(300, '[') + "\"} /* " + std::string(300, '{') + " */");
       },
       "", PathKind::Missing},
      {"just within the size",
       [&] { WriteFile(file, R"({"a": 1, "t": ")" + std::string(Preferences::kMostBytes - 64, 'x') + "\"}"); }, "",
       PathKind::Missing},
      {"larger than the size",
       [&] { WriteFile(file, R"({"a": 1, "t": ")" + std::string(Preferences::kMostBytes - 16, 'x') + "\"}"); },
       "larger than 8 MiB", PathKind::File},
  };
  const std::string sound = folder.Write("sound.json", R"({"a": 1})");
  for (const auto& [name, damage, problem, aside] : cases) {
    RemoveTree(folder / "store");
    fs::create_directories(folder / "store");
    damage();
    // What a damaged file costs, since a sound one costs what it holds.
    if (KindAt(file) == PathKind::File && !problem.empty()) {
      fs::copy_file(file, folder / "copy.json", fs::copy_options::overwrite_existing);
      // Measured against a child of this process as it is now, since a child counts what it shares with it.
      const long baseline = PeakKilobytesToRead(sound);
      EXPECT_LT(PeakKilobytesToRead(folder / "copy.json"), baseline + (64 << 10)) << name << ", against " << baseline;
    }

    LogCapture log;
    Restart();
    EXPECT_EQ(Preferences::GetInt("a", 0), problem.empty() && name != "its temporary file a link to an outside file")
        << name;
    Preferences::Set("b", 2);
    EXPECT_TRUE(Preferences::Save()) << name;
    Restart();
    EXPECT_EQ(Preferences::GetInt("b", 0), 2) << name;
    EXPECT_EQ(KindAt(file), PathKind::File) << name;
    EXPECT_EQ(KindAt(file + ".tmp"), PathKind::Missing) << name;
    EXPECT_EQ(KindAt(file + ".damaged"), aside) << name;
    if (problem.empty()) {
      EXPECT_THAT(log.errors(), testing::IsEmpty()) << name;
    } else {
      EXPECT_THAT(log.errors(),
                  testing::ElementsAre(Format("The preferences are damaged ({0}) and were set aside as {1}", problem,
                                              file + ".damaged")))
          << name;
    }
    EXPECT_EQ(ReadFile(secret), R"({"a": 5})") << name;
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(outside.path()), fs::directory_iterator()), 1);
}

TEST_F(PreferencesTest, AStoreThatAStartWouldNotReadBackIsNotSaved) {
  LogCapture log;
  Preferences::Set("a", 1);
  ASSERT_TRUE(Preferences::Save());
  Preferences::Set("big", std::string(Preferences::kMostBytes, 'x'));
  EXPECT_FALSE(Preferences::Save());
  EXPECT_THAT(log.errors(), testing::ElementsAre(testing::StartsWith("The preferences were not saved: they take ")));
  EXPECT_EQ(ReadFile(file), R"({"a":1})");
  Preferences::Delete("big");
  EXPECT_TRUE(Preferences::Save());
}

TEST_F(PreferencesTest, AFailedSaveSaysSoAndIsTriedAgain) {
  LogCapture log;
  const std::string obstacle = folder.Write("store", "");
  Preferences::Set("a", 1);
  EXPECT_FALSE(Preferences::Save());
  EXPECT_EQ(log.errors().size(), 1u);
  unlink(obstacle.c_str());
  EXPECT_TRUE(Preferences::Save());
  Restart();
  EXPECT_EQ(Preferences::GetInt("a", 0), 1);
}

TEST_F(PreferencesTest, AKillWhileSavingLeavesTheOldValuesOrTheNew) {
  auto save = [](int round) {
    Preferences::Set("first", round);
    Preferences::Set("middle", std::string(20'000, 'x'));
    Preferences::Set("zlast", round);
    Preferences::Save();
  };
  save(0);
  for (int kills = 0; kills < 30; ++kills) {
    const pid_t saver = fork();
    ASSERT_GE(saver, 0);
    for (int round = 1; saver == 0; ++round) save(round);
    usleep(5000 + 700 * kills);
    kill(saver, SIGKILL);
    waitpid(saver, nullptr, 0);
    Restart();
    ASSERT_EQ(Preferences::GetInt("first", -1), Preferences::GetInt("zlast", -2));
  }
}

}  // namespace
}  // namespace vostrel
