/*
 * Writes values through GamePrefs and SaveHelper and looks at what reaches preferences.json, and
 * when. A plain field is stored as a value, a group as JSON text inside a field of the file.
 * Changes stay in memory until a timer, a pause, the quit or SaveAll writes them, so tests advance
 * the clock with Wait and read the file itself with OnDisk. Other tests cover conversions,
 * rejected input and files with older float values.
 */
#include "core/settings/game_prefs.h"

#include <limits>

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/settings/app_monitor.h"
#include "core/time/timer_heap.h"
#include "engine/base/files.h"
#include "engine/base/json.h"
#include "engine/io/preferences.h"
#include "engine/loop/application.h"
#include "support/frames.h"
#include "support/storage.h"

namespace vostrel {
namespace {

struct GamePrefsTest : testing::Test {
  GamePrefsTest() { Time::UseFixedClock(); }

  // Parses the file itself, so unsaved changes do not show. A file not yet written reads as an
  // empty object and gives absent, like a missing field.
  std::string OnDisk(std::string_view field) {
    JsonDocument store(ReadFile(storage.data / "preferences.json").value_or("{}"));
    JsonView group = store.root()[field];
    return group ? group.AsString() : "absent";
  }
  // Advancing the clock alone is not relied on to fire a due save, hence the explicit Update
  // afterwards.
  static void Wait(float seconds) {
    RunSeconds(seconds);
    StaticTimerHeap::Update();
  }

  TestStorage storage;
};

TEST_F(GamePrefsTest, AFieldIsSavedHalfASecondAfterItsLastChangeWithItsOlderMembers) {
  GamePrefs::Set("hero", R"({"old":[1,true],"big":5000000000})");
  GamePrefs::Set("hero", "level", 3);
  Wait(0.4f);
  GamePrefs::Set("hero", "state", "ok");
  Wait(0.4f);
  // Deleting a member that does not exist must not restart the delay. The last change was at 0.4
  // seconds, so the save is due at 0.9: missing at 0.8, there at 1.0. A restart here would move it
  // to 1.3.
  GamePrefs::Delete("hero", "unknown");
  EXPECT_EQ(OnDisk("hero"), "absent");
  Wait(0.2f);
  EXPECT_EQ(OnDisk("hero"), R"({"big":5000000000,"level":3,"old":[1,true],"state":"ok"})");
}

TEST_F(GamePrefsTest, APauseAndTheQuitSaveAtOnce) {
  AppMonitor::HookAppHandler();
  GamePrefs::Set("f", "k", 1);
  Application::SetPaused(true);
  EXPECT_EQ(OnDisk("f"), R"({"k":1})");
  GamePrefs::Set("f", "k", 2);
  Application::SetPaused(false);
  // Resuming writes nothing, so the file still holds the value from the pause; the quit then saves
  // 2 without waiting out the delay.
  EXPECT_EQ(OnDisk("f"), R"({"k":1})");
  Application::Quit();
  RunFrames();
  EXPECT_EQ(OnDisk("f"), R"({"k":2})");
}

TEST_F(GamePrefsTest, DeletedDataDoesNotComeBack) {
  GamePrefs::Set("dropped", "k", 1);
  GamePrefs::SaveAll();
  // Leaves an unsaved change pending when the field is deleted. The wait of a second outlasts the
  // delay, so a save that was still scheduled would bring the field back.
  GamePrefs::Set("dropped", "k", 2);
  SaveHelper::DeleteField("dropped");
  Wait(1);
  GamePrefs::SaveAll();
  EXPECT_EQ(GamePrefs::GetInt("dropped", "k", 7), 7);
  EXPECT_EQ(OnDisk("dropped"), "absent");

  GamePrefs::Set("plain", 1);
  GamePrefs::Set("emptied", "k", 1);
  SaveHelper::DeleteAll();
  Wait(1);
  // DeleteAll removes plain values, while a group that was held in memory is written back as an
  // empty object.
  EXPECT_EQ(ReadFile(storage.data / "preferences.json"), R"({"emptied":"{}"})");
}

TEST_F(GamePrefsTest, FieldValuesConvertOrThrow) {
  GamePrefs::Set("f", R"({"a":2.5,"b":3.5,"digits":"12","word":"x","huge":1e20,"int":4})");
  // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Numbers beyond the int range
  // stop at its limit, as 1e20 does below.
  EXPECT_EQ(GamePrefs::GetInt("f", "a", 0), 2);
  EXPECT_EQ(GamePrefs::GetInt("f", "b", 0), 4);
  EXPECT_EQ(GamePrefs::GetInt("f", "digits", 0), 12);
  EXPECT_EQ(GamePrefs::GetFloat("f", "int", 0), 4);
  EXPECT_EQ(GamePrefs::GetString("f", "a", ""), "2.5");
  EXPECT_THROW(GamePrefs::GetFloat("f", "word", 0), std::invalid_argument);
  EXPECT_EQ(GamePrefs::GetInt("f", "huge", 0), std::numeric_limits<int>::max());

  GamePrefs::Set("plain", "no object");
  // A member cannot be set in a text that is no object, and the failed attempt leaves the text as
  // it was.
  EXPECT_THROW(GamePrefs::Set("plain", "k", 1), DataError);
  EXPECT_EQ(GamePrefs::GetString("plain", ""), "no object");
}

TEST_F(GamePrefsTest, AFieldNestedTooDeeplyIsRefusedBeforeItIsBuilt) {
  GamePrefs::Set("shallow", R"({"k": [[1]]})");
  GamePrefs::Set("deep", R"({"k": )" + std::string(8'000'000, '['));
  // In a child, whose peak shows what reading the field cost.
  auto peakKilobytes = [](const char* field) {
    // The child inherits the fields already set, and wait4 reports the usage of just this child,
    // so the two measurements do not mix.
    const pid_t child = fork();
    if (child == 0) {
      try {
        GamePrefs::GetString(field, "k", "");
      } catch (const DataError&) {
        // _exit ends the child without running the test framework's shutdown or the destructors of
        // the copied parent. Status 1 stands for a refused field.
        _exit(1);
      }
      _exit(0);
    }
    rusage usage{};
    int status = -1;
    wait4(child, &status, 0, &usage);
    return std::pair(WEXITSTATUS(status), usage.ru_maxrss);
  };
  const auto [shallowStatus, baseline] = peakKilobytes("shallow");
  const auto [deepStatus, peak] = peakKilobytes("deep");
  EXPECT_EQ(shallowStatus, 0);
  EXPECT_EQ(deepStatus, 1);
  // 64 << 10 kilobytes are 64 MiB, about 8 bytes for each of the 8 million brackets, too little
  // for a tree with a node per bracket. The baseline takes out what the child has anyway.
  EXPECT_LT(peak, baseline + (64 << 10)) << "baseline " << baseline << " kB";
  EXPECT_THROW(GamePrefs::Set("deep", "k", 1), DataError);
  EXPECT_EQ(GamePrefs::GetString("shallow", "k", ""), "[[1]]");
}

TEST_F(GamePrefsTest, AScriptsNumberIsAnIntWhereItCanBeAndABadValueFailsAtOnce) {
  SaveHelper::SetNumber("f", "int", 2147483647.0);
  // One above the largest int, so it is kept as a double and written with .0, unlike the line
  // before.
  SaveHelper::SetNumber("f", "large", 2147483648.0);
  SaveHelper::SetNumber("f", "part", 0.5);
  EXPECT_THROW(SaveHelper::SetNumber("f", "int", std::numeric_limits<double>::quiet_NaN()), std::invalid_argument);
  EXPECT_THROW(SaveHelper::SetNumber("plain", -std::numeric_limits<double>::infinity()), std::invalid_argument);
  // The byte 0xff occurs in no valid UTF-8. A rejected call stores nothing, so the earlier members
  // are saved unchanged below.
  EXPECT_THROW(SaveHelper::Set("\xff", "k", 1), std::invalid_argument);
  SaveHelper::SaveAll();
  EXPECT_EQ(OnDisk("f"), R"({"int":2147483647,"large":2147483648.0,"part":0.5})");
}

// A store as the client wrote it when it held numbers as floats: its values read as they did, and what is not changed
// is written back as it was. A number of a script now keeps all its digits.
TEST_F(GamePrefsTest, AnOlderStoreReadsAsBeforeAndANewNumberIsKeptWhole) {
  const std::string older = R"({"hero":"{\"half\":2.5,\"n\":-7,\"speed\":0.30000001192092896}","level":3,"name":"Ada",)"
                            R"("stamp":2222164736.0,"volume":0.10000000149011612})";
  WriteFile(storage.data / "preferences.json", older);
  EXPECT_EQ(GamePrefs::GetFloat("volume", 0), 0.1f);
  // The stored digits are those of 0.1f widened to double, so reading a double returns that value
  // and not 0.1.
  EXPECT_EQ(GamePrefs::GetDouble("volume", 0), static_cast<double>(0.1f));
  EXPECT_EQ(GamePrefs::GetInt("level", 0), 3);
  EXPECT_EQ(GamePrefs::GetFloat("stamp", 0), 2222164736.0f);
  EXPECT_EQ(GamePrefs::GetInt("stamp", 0), std::numeric_limits<int>::max());
  EXPECT_EQ(GamePrefs::GetFloat("hero", "speed", 0), 0.3f);
  EXPECT_EQ(GamePrefs::GetString("hero", "speed", ""), "0.3");
  EXPECT_EQ(GamePrefs::GetInt("hero", "half", 0), 2);
  EXPECT_EQ(GamePrefs::GetString("hero", "n", ""), "-7");
  GamePrefs::Set("name", "Bo");
  GamePrefs::SaveAll();
  std::string renamed = older;
  renamed.replace(renamed.find("Ada"), 3, "Bo");
  // Comparing the whole file shows that the untouched numbers keep their long digits and are not
  // printed anew.
  EXPECT_EQ(ReadFile(storage.data / "preferences.json"), renamed);

  // Each: a script's number, and what GetInt and GetString give for it.
  struct Case {
    double number;
    int whole;
    const char* text;
  };
  // The first number needs a double: as a float it would become 2222164736. The int column shows
  // the limits and -2.5 rounding to the even -2.
  const Case cases[] = {
      {2222164803.0, std::numeric_limits<int>::max(), "2222164803"},
      {-2222164803.0, std::numeric_limits<int>::min(), "-2222164803"},
      {9007199254740992.0, std::numeric_limits<int>::max(), "9007199254740992"},
      {0.1, 0, "0.1"},
      {-2.5, -2, "-2.5"},
      {1e300, std::numeric_limits<int>::max(), "1E+300"},
  };
  for (const auto& [number, whole, text] : cases) {
    SaveHelper::SetNumber("plain", number);
    SaveHelper::SetNumber("group", "k", number);
    SaveHelper::SaveAll();
    // Read again from the disk: the store afresh, and the group's text as a field not yet held.
    Preferences::SetFile(storage.data / "preferences.json");
    // The name differs in each round, so a group parsed in an earlier round cannot answer for this
    // one.
    const std::string copy = std::string("copy of ") + text;
    GamePrefs::Set(copy, OnDisk("group"));
    EXPECT_EQ(GamePrefs::GetDouble("plain", 0), number) << text;
    EXPECT_EQ(GamePrefs::GetInt("plain", 0), whole) << text;
    EXPECT_EQ(GamePrefs::GetDouble(copy, "k", 0), number) << text;
    EXPECT_EQ(GamePrefs::GetInt(copy, "k", 0), whole) << text;
    EXPECT_EQ(GamePrefs::GetString(copy, "k", ""), text);
  }
}

}  // namespace
}  // namespace vostrel
