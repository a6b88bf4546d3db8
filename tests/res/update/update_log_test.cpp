// The update's lines in the real log file, and the upload of that file. Each start of the client is a process of its
// own, forked from a test that has itself used no service.

#include <filesystem>
#include <functional>
#include <regex>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/log/log.h"
#include "core/log/log_hook.h"
#include "core/scene/routine_utility.h"
#include "core/text/file_utility.h"
#include "core/text/string_utility.h"
#include "engine/base/files.h"
#include "engine/host/storage_folders.h"
#include "engine/loop/application.h"
#include "res/formats/update_list.h"
#include "res/update/res_helper.h"
#include "support/dev_server.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/shell.h"

namespace vostrel {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;

class UpdateLog : public testing::Test {
 protected:
  // The client is at version 7 with resources at 2, and the server starts with an empty list, so
  // there is nothing to update until a test serves another.
  UpdateLog() {
    folder.Write("package/builtin/Internal/Env/env.json", "{}");
    WriteScrambled("package/abd.json", "{}");
    WriteScrambled(
        "package/builtin/VersionTag.txt",
        Format(R"({{"version": 7, "resVersion": 2, "httpsAddress": "{0}", "resDir": "res"}})", server.address()));
    ServeList({});
  }

  void WriteScrambled(std::string_view name, std::string text) const {
    FileUtility::EncodeBuffer(text);
    folder.Write(name, text);
  }
  void ServeList(const std::vector<ResListInfo>& list) const {
    server.root().Write("res/Android/Release/res_list.json", WriteUpdateList(list));
  }
  /// Publishes an archive of one file for the code, as the `zip` program makes it, and returns its entry.
  ResListInfo Publish(int code) const {
    ResListInfo entry{7, code, Format("{0}.zip", code), 0, 0};
    const TempFolder work;
    work.Write("in/file", std::to_string(code));
    EXPECT_EQ(
        RunShell(Format("cd {0}/in && zip -q -P {1} ../out.zip file", work.path(), ArchivePassword(entry))).status, 0);
    const std::string archive = ReadFile(work / "out.zip").value();
    server.root().Write("res/Android/Release/" + entry.resName, archive);
    entry.fileSize = std::ssize(archive);
    entry.fileSha256 = StringUtility::CalculateStringSHA256(archive);
    return entry;
  }

  /// A start with the log's files: the update, then `body`, then the quit. Returns its peak memory in kB.
  long Launch(const std::function<void()>& body = [] {}) const {
    const pid_t child = fork();
    if (child == 0) {
      // The fixed clock makes the name of an upload known beforehand. The folders are set before
      // the log is hooked, as its files go below the data folder.
      Time::UseFixedClock();
      StorageFolders::Set(folder / "package", folder / "data");
      LogHook::HookLogHandler();
      const RoutineHandle update = RoutineUtility::RunRoutine(ResHelper::InitRes());
      const bool hasEnded = RunFramesUntil([&] { return !update; });
      body();
      Application::Quit();
      RunFrames();
      // Ends the child without returning into the test, which would then run twice, and without
      // the exit handlers and unflushed stdio output copied from the parent.
      _exit(hasEnded ? 0 : 1);
    }
    rusage usage{};
    int status = -1;
    // wait4 gives the usage of this one child, whereas getrusage for children would give the
    // largest peak of all launches so far. A status of 0 also rules out an end by a signal.
    wait4(child, &status, 0, &usage);
    EXPECT_EQ(status, 0);
    return usage.ru_maxrss;
  }
  // Meant for the body of a Launch. The wait ends as soon as nothing holds real time, so `start`
  // must take that hold before it returns.
  static void Upload(const std::function<void()>& start) {
    start();
    EXPECT_TRUE(RunFramesUntil([] { return !RealTimeHold::isHeld(); }, 3000));
  }

  /// All that the log files of the data folder hold.
  std::string LogText() const {
    std::string text;
    for (const auto& file : fs::directory_iterator(folder / "data/Logs"))
      if (file.path().filename().string().starts_with("LOG_")) text += ReadFile(file.path()).value_or("");
    return text;
  }
  std::string Uploaded(std::string_view name) const {
    return ReadFile(server.root() / Format("res/Android/Logs/{0}.xlog", name)).value_or("none");
  }

  DevServer server;
  TempFolder folder;
};

TEST_F(UpdateLog, AListOfManyLowerCodesLeavesAFewLinesAndTheirCount) {
  constexpr int kLower = 100'000;
  std::vector<ResListInfo> list{Publish(4)};
  // The published code 4 stands first in the list, so the codes 3 and 4 that follow are not above
  // it and are reported.
  for (int n = 0; n < kLower; ++n) list.push_back({7, 3 + n % 2, Format("{0}.zip", n), 0, 0});
  ServeList(list);
  Launch();

  const std::string log = LogText();
  EXPECT_LT(log.size(), 64u << 10);
  static const std::regex count("([0-9]+) more lines like this one were left out: \\[ResMgr\\] Res code is Error：.*");
  int written = 0;
  uint64_t counted = 0;
  for (const std::string& line : WholeLines(log)) {
    std::smatch match;
    // A line with a count quotes the message too, so it has to be tried first or it would pass for
    // a written one.
    if (std::regex_search(line, match, count)) {
      counted += std::stoull(match[1]);
    } else if (line.find("[ResMgr] Res code is Error：") != std::string::npos) {
      ++written;
    }
  }
  EXPECT_GE(written, 10);
  EXPECT_LE(written, 40);
  // Lines written and lines left out must together account for all 100,000 entries, though the
  // file stays below 64 KiB.
  EXPECT_GE(written + counted, uint64_t{kLower});
}

TEST_F(UpdateLog, ANameFromTheListNeitherBeginsALineNorCarriesAControl) {
  // Written as it is, this name would begin what looks like an entry of its own, and a terminal
  // would then return to the start of that line and erase it. Carriage return and escape must come
  // out as visible characters.
  ServeList({{7, 3, "x\n[E] [ResMonitor] FORGED LINE\r\x1b[2K", 0, 10}});
  Launch();

  const std::string log = LogText();
  EXPECT_THAT(log, HasSubstr("x\n    [E] [ResMonitor] FORGED LINE\\r\\x1b[2K"));
  // A line feed of the name goes on in an indented line.
  static const std::regex whole(
      "\\[[IWEC]\\]\\[[-0-9]+ [:.0-9]+\\]\\[[0-9]+\\]\\[Vostrel\\] [^\\n\\r\\x1b]*(\\n    [^\\n\\r\\x1b]*)*");
  for (const std::string& line : WholeLines(log)) EXPECT_TRUE(std::regex_match(line, whole)) << line;
}

// A folder beside the data folder, which an upload must never read.
struct Outside {
  TempFolder folder;
  std::string secret = folder.Write("outside/LOG_2099-12-31.xlog", "kept");

  Outside() {
    // An hour ahead of the log, so a choice by time that followed a link would take this. The
    // folder's time is set after the file is in it, since adding a file changes that time.
    fs::last_write_time(secret, fs::file_time_type::clock::now() + std::chrono::hours(1));
    fs::last_write_time(folder / "outside", fs::file_time_type::clock::now() + std::chrono::hours(1));
  }
};

TEST_F(UpdateLog, OnlyAPlainFileNamedAsTheLogIsEverPosted) {
  struct Case {
    std::string name;
    /// Made before the start, in the data folder.
    std::function<void(const std::string& data, const Outside& outside)> before;
    /// Made after the log has opened, in its folder.
    std::function<void(const std::string& logs, const Outside& outside)> after;
  };
  const auto none = [](const std::string&, const Outside&) {};
  // Not used for the links: setting the time follows a link, and the targets are already an hour
  // ahead.
  const auto newer = [](const std::string& path) {
    fs::last_write_time(path, fs::file_time_type::clock::now() + std::chrono::hours(1));
  };
  const Case cases[] = {
      {"nothing else", none, none},
      {"a newer link to an outside file", none,
       [](auto& logs, auto& outside) { fs::create_symlink(outside.secret, logs + "/LOG_2099-12-31.xlog"); }},
      {"a newer link to an outside folder", none,
       [](auto& logs, auto& outside) {
         fs::create_directory_symlink(outside.folder / "outside", logs + "/LOG_a.xlog");
       }},
      {"a newer plain file of another name", none,
       [&](auto& logs, auto&) {
         WriteFile(logs + "/other.xlog", "not the log");
         newer(logs + "/other.xlog");
       }},
      {"a newer FIFO", none,
       [&](auto& logs, auto&) {
         // Opening a FIFO for reading normally waits for a writer, so an upload that tried would
         // hang.
         ASSERT_EQ(mkfifo((logs + "/LOG_fifo.xlog").c_str(), 0644), 0);
         newer(logs + "/LOG_fifo.xlog");
       }},
      {"a newer folder", none,
       [&](auto& logs, auto&) {
         fs::create_directory(logs + "/LOG_folder.xlog");
         newer(logs + "/LOG_folder.xlog");
       }},
      {"the log folder a link to an outside folder",
       [](auto& data, auto& outside) { fs::create_directory_symlink(outside.folder / "outside", data + "/Logs"); },
       none},
  };
  for (const auto& [name, before, after] : cases) {
    const Outside outside;
    RemoveTree(folder / "data");
    fs::create_directory(folder / "data");
    // With the clock fixed, the upload of the row before has the same name and would be mistaken
    // for this one's.
    RemoveTree(server.root() / "res/Android/Logs");
    before(folder / "data", outside);
    Launch([&] {
      after(folder / "data/Logs", outside);
      Log::Info("the last line");
      Upload([] { ResHelper::UploadRecentLog("why"); });
    });
    EXPECT_THAT(Uploaded("202501010000-why"), AllOf(HasSubstr("the last line"), Not(HasSubstr("kept")))) << name;
    EXPECT_EQ(ReadFile(outside.secret), "kept") << name;
    // Still one file: when the log folder is a link, nothing may be written through it either.
    EXPECT_EQ(std::distance(fs::directory_iterator(outside.folder / "outside"), fs::directory_iterator()), 1) << name;
  }
}

TEST_F(UpdateLog, ALargeLogIsPostedAsItIsReadAndNeverHeldWhole) {
  const std::string small = folder.Write("small.xlog", "small");
  const std::string large = folder / "large.xlog";
  constexpr off_t kLarge = off_t{256} << 20;
  {
    // Made on disk, and sparse, since a copy in this process would count in the client's peak.
    const int file = open(large.c_str(), O_WRONLY | O_CREAT, 0644);
    // The size is first set four bytes short, then the four bytes at the end make it exactly 256
    // MiB.
    ASSERT_EQ(ftruncate(file, kLarge - 4), 0);
    ASSERT_EQ(pwrite(file, "end\n", 4, kLarge - 4), 4);
    close(file);
  }
  // The baseline includes what the child inherits from this process and the cost of an upload as
  // such, so what the second launch adds comes from the size of the file.
  const long baseline = Launch([&] { Upload([&] { ResHelper::UpLoadLog("small", small); }); });
  EXPECT_EQ(Uploaded("small"), "small");
  const long peak = Launch([&] { Upload([&] { ResHelper::UpLoadLog("large", large); }); });

  const std::string posted = server.root() / "res/Android/Logs/large.xlog";
  EXPECT_EQ(KindAt(posted) == PathKind::File ? fs::file_size(posted) : 0, uint64_t{kLarge});
  RemoveTree(posted);
  // Peaks are in kB, so this allows 64 MiB over the baseline, a quarter of the file.
  EXPECT_LT(peak, baseline + (64 << 10)) << "baseline " << baseline << " kB";
  Log::Info("peak {0} kB against {1} kB for a small log", peak, baseline);
}

}  // namespace
}  // namespace vostrel
