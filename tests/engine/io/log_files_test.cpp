#include "engine/io/log_files.h"

#include <csignal>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <ranges>
#include <string_view>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/files.h"
#include "engine/base/format.h"
#include "support/folders.h"
#include "support/log_capture.h"
#include "support/special_files.h"

namespace vostrel {
namespace {

namespace fs = std::filesystem;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;
using Severity = LogFiles::Severity;

std::string TodaysName() {
  const std::time_t now = std::time(nullptr);
  std::tm date{};
  localtime_r(&now, &date);
  return Format("LOG_{0:D4}-{1:D2}-{2:D2}.xlog", date.tm_year + 1900, date.tm_mon + 1, date.tm_mday);
}

/// Runs the body in a child, which a hang of more than ten seconds ends; true when it returned.
bool ReturnsInAChild(const std::function<void()>& body) {
  const pid_t child = fork();
  if (child == 0) {
    alarm(10);
    body();
    _exit(0);
  }
  int status = -1;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(LogFiles, WhatStandsWhereTheDaysFileOrItsFolderBelongsIsMovedAsideAndNeverOpened) {
  const std::string today = TodaysName();
  struct Case {
    std::string name;
    std::function<void(const std::string& logs, const Outside& outside)> damage;
    /// What is then at "<name>.aside", for the file or for the folder.
    PathKind fileAside, folderAside;
  };
  const Case cases[] = {
      {"nothing", [](auto&, auto&) {}, PathKind::Missing, PathKind::Missing},
      {"an older file of the day", [&](auto& logs, auto&) { WriteFile(logs + "/" + today, "older\n"); },
       PathKind::Missing, PathKind::Missing},
      {"a link to an outside file",
       [&](auto& logs, auto& outside) { fs::create_symlink(outside.secret, logs + "/" + today); }, PathKind::Link,
       PathKind::Missing},
      {"a dangling link", [&](auto& logs, auto&) { fs::create_symlink(logs + "/gone", logs + "/" + today); },
       PathKind::Link, PathKind::Missing},
      {"a link to itself", [&](auto& logs, auto&) { fs::create_symlink(logs + "/" + today, logs + "/" + today); },
       PathKind::Link, PathKind::Missing},
      // Opened for writing as a file is, it would wait for ever for a reader.
      {"a FIFO", [&](auto& logs, auto&) { ASSERT_EQ(mkfifo((logs + "/" + today).c_str(), 0644), 0); }, PathKind::Other,
       PathKind::Missing},
      {"a FIFO that is read",
       [&](auto& logs, auto&) {
         ASSERT_EQ(mkfifo((logs + "/" + today).c_str(), 0644), 0);
         ASSERT_GE(open((logs + "/" + today).c_str(), O_RDONLY | O_NONBLOCK), 0);
       },
       PathKind::Other, PathKind::Missing},
      {"a socket", [&](auto& logs, auto&) { MakeSocket(logs + "/" + today); }, PathKind::Other, PathKind::Missing},
      {"a folder", [&](auto& logs, auto&) { WriteFile(logs + "/" + today + "/inner", "kept"); }, PathKind::Folder,
       PathKind::Missing},
      {"the log folder a link to an outside folder",
       [](auto& logs, auto& outside) {
         fs::remove(logs);
         fs::create_directory_symlink(outside.folder / "outside", logs);
       },
       PathKind::Missing, PathKind::Link},
      {"the log folder a dangling link",
       [](auto& logs, auto&) {
         fs::remove(logs);
         fs::create_directory_symlink(logs + "-gone", logs);
       },
       PathKind::Missing, PathKind::Link},
      {"the log folder a link to itself",
       [](auto& logs, auto&) {
         fs::remove(logs);
         fs::create_directory_symlink(logs, logs);
       },
       PathKind::Missing, PathKind::Link},
  };
  for (const auto& [name, damage, fileAside, folderAside] : cases) {
    const Outside outside;
    const TempFolder data;
    const std::string logs = data / "Logs";
    fs::create_directory(logs);
    damage(logs, outside);
    const std::string file = logs + "/" + today;

    EXPECT_TRUE(ReturnsInAChild([&] {
      LogFiles::Open(logs, "LOG");
      LogFiles::Write(Severity::Information, "Vostrel", "the first line");
      LogFiles::Close();
    })) << name;
    EXPECT_EQ(KindAt(logs), PathKind::Folder) << name;
    EXPECT_EQ(KindAt(file), PathKind::File) << name;
    const std::string written = ReadFile(file).value_or("");
    EXPECT_THAT(written, HasSubstr("the first line")) << name;
    EXPECT_EQ(written.starts_with("older\n"), name == "an older file of the day") << name;
    EXPECT_EQ(KindAt(file + ".aside"), fileAside) << name;
    EXPECT_EQ(KindAt(logs + ".aside"), folderAside) << name;
    EXPECT_EQ(written.find("it was moved to " + file + ".aside") != std::string::npos, fileAside != PathKind::Missing)
        << name;
    EXPECT_EQ(written.find("it was moved to " + logs + ".aside") != std::string::npos, folderAside != PathKind::Missing)
        << name;
    EXPECT_EQ(ReadFile(file + ".aside/inner").has_value(), fileAside == PathKind::Folder) << name;
    outside.ExpectUntouched();
  }
}

TEST(LogFiles, AFileStopsAtItsBoundWithOneLineThatSaysSo) {
  const TempFolder data;
  const std::string file = data / ("Logs/" + TodaysName());
  const std::string piece(64 << 10, 'x');
  LogFiles::Open(data / "Logs", "LOG");
  for (uint64_t line = 0; line < LogFiles::kMostBytes / piece.size() * 2; ++line)
    LogFiles::Write(Severity::Information, "Vostrel", Format("{0} {1}", line, piece));
  LogFiles::Write(Severity::Error, "Vostrel", "an error past the bound");
  LogFiles::Close();

  const std::string written = ReadFile(file).value_or("");
  EXPECT_LE(written.size(), LogFiles::kMostBytes);
  EXPECT_GT(written.size(), LogFiles::kMostBytes - 2 * piece.size());
  const std::vector<std::string> lines = WholeLines(written);
  ASSERT_FALSE(lines.empty());
  EXPECT_THAT(lines.back(),
              ContainsRegex("^\\[W\\]\\[.*\\]\\[Vostrel\\] This log file has reached its bound of 32 MiB: "
                            "nothing more is written to it$"));
  EXPECT_THAT(written, Not(HasSubstr("past the bound")));

  // A later start of the same day finds it full.
  LogFiles::Open(data / "Logs", "LOG");
  LogFiles::Write(Severity::Error, "Vostrel", "a later start");
  LogFiles::Close();
  const std::string later = ReadFile(file).value_or("");
  EXPECT_EQ(later.size(), written.size());
  EXPECT_THAT(later.substr(later.size() - 200), Not(HasSubstr("a later start")));
}

TEST(LogFiles, NoTextBeginsALineOrCarriesAControlIntoTheFileOrTheEcho) {
  // In the file as on the terminal, a line feed goes on in an indented line, so that a traceback reads as lines, and a
  // tab stays.
  struct Case {
    std::string text, written;
  };
  const Case cases[] = {
      {"plain [E] text", "plain [E] text"},
      {"a\n[E][2025-01-01 00:00:00.000][1][Vostrel] [ResMonitor] FORGED LINE failed",
       "a\n    [E][2025-01-01 00:00:00.000][1][Vostrel] [ResMonitor] FORGED LINE failed"},
      {"error\r\nstack traceback:\n\tui:104: in function <ui:103>\n\t[C]: ?",
       "error\n    stack traceback:\n    \tui:104: in function <ui:103>\n    \t[C]: ?"},
      {"back\rover", "back\\rover"},
      {"\n\n", "\n    \n    "},
      {"\nstarts and ends\n", "\n    starts and ends\n    "},
      // The canvas rebuild logger's entry of a frame.
      {"当前帧<color=#66ccff>4</color>:\nGraphic rebuild of A on canvas Home\nLayout rebuild of B\n",
       "当前帧<color=#66ccff>4</color>:\n    Graphic rebuild of A on canvas Home\n    Layout rebuild of B\n    "},
      {"tab\tbed", "tab\tbed"},
      {std::string("zero\0byte", 9), "zero\\x00byte"},
      {"\x1b[2J\x1b[31mred", "\\x1b[2J\\x1b[31mred"},
      {"del\x7f", "del\\x7f"},
      {"next line \xc2\x85 and \xe2\x80\xa8 and \xe2\x80\xa9", "next line \\u0085 and \\u2028 and \\u2029"},
      {"broken \xff\xc3 and cut \xe4\xb8", "broken \\xff\\xc3 and cut \\xe4\\xb8"},
      {"中文, é and 🙂 stay", "中文, é and 🙂 stay"},
  };
  const TempFolder data;
  LogFiles::SetEcho(Severity::Information);
  testing::internal::CaptureStderr();
  LogFiles::Open(data / "Logs", "LOG");
  std::string expectedEcho = "[I] The log is " + data / ("Logs/" + TodaysName()) + "\n";
  for (const Case& row : cases) {
    LogFiles::Write(Severity::Information, "Vostrel", row.text);
    expectedEcho += "[I] " + row.written + "\n";
  }
  LogFiles::Write(Severity::Warning, "Vos\ntrel", "a tag");
  LogFiles::Close();
  LogFiles::SetEcho(std::nullopt);
  const std::string echoed = testing::internal::GetCapturedStderr();
  const std::string file = ReadFile(data / ("Logs/" + TodaysName())).value_or("");
  const std::vector<std::string> lines = WholeLines(file);

  ASSERT_EQ(lines.size(), std::size(cases) + 1);
  for (size_t row = 0; row < std::size(cases); ++row) {
    EXPECT_THAT(lines[row],
                ContainsRegex("^\\[I\\]\\[[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{3}\\]"
                              "\\[[0-9]+\\]\\[Vostrel\\] "))
        << row;
    EXPECT_TRUE(lines[row].ends_with("[Vostrel] " + cases[row].written)) << lines[row];
  }
  EXPECT_TRUE(lines.back().ends_with("[Vos\\ntrel] a tag")) << lines.back();
  EXPECT_EQ(echoed, expectedEcho + "[W] a tag\n");
  // Only the lines that the log begins start at the margin.
  for (const std::string_view text : {file, echoed}) {
    for (const auto piece : std::views::split(text.substr(0, text.size() - 1), '\n')) {
      const std::string_view line(piece.begin(), piece.end());
      EXPECT_TRUE(line.starts_with("[") || line.starts_with("    ")) << line;
    }
  }
}

TEST(LogFiles, LinesFromManyThreadsStayWholeAndThoseAfterTheCloseAreIgnored) {
  const TempFolder data;
  LogFiles::Open(data / "Logs", "LOG");
  constexpr int kThreads = 8, kLines = 2000;
  {
    std::vector<std::jthread> writers;
    for (int thread = 0; thread < kThreads; ++thread) {
      writers.emplace_back([thread] {
        for (int line = 0; line < kLines; ++line)
          LogFiles::Write(line % 100 == 0 ? Severity::Error : Severity::Information, "Vostrel",
                          Format("thread {0} line {1}\n", thread, line));
      });
    }
    writers.emplace_back([] { LogFiles::Flush(); });
  }
  std::jthread late([] {
    for (int line = 0; line < kLines; ++line) LogFiles::Write(Severity::Error, "Vostrel", "late");
  });
  LogFiles::Close();
  late.join();
  LogFiles::Write(Severity::Error, "Vostrel", "after the close");

  const std::string written = ReadFile(data / ("Logs/" + TodaysName())).value_or("");
  const std::vector<std::string> lines = WholeLines(written);
  EXPECT_EQ(std::ranges::count_if(lines, [](const std::string& line) { return line.ends_with("\n    "); }),
            kThreads * kLines);
  EXPECT_THAT(lines,
              testing::Each(ContainsRegex("^\\[[IE]\\]\\[.*\\]\\[Vostrel\\] (thread [0-9] line [0-9]+\n    |late)$")));
  EXPECT_THAT(written, Not(HasSubstr("after the close")));
}

}  // namespace
}  // namespace vostrel
