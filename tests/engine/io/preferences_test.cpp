#include "engine/io/preferences.h"

#include <csignal>
#include <limits>

#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/files.h"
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
