// What a server's flood of messages that cannot be used leaves in the log file.

#include <chrono>
#include <filesystem>
#include <functional>
#include <regex>
#include <thread>

#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/log/log_hook.h"
#include "core/settings/app_monitor.h"
#include "engine/base/files.h"
#include "engine/base/format.h"
#include "engine/loop/application.h"
#include "net/net_mgr.h"
#include "support/dev_server.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/storage.h"

namespace vostrel {
namespace {

using namespace std::chrono_literals;

/// A message packed as the server packs its header: `fields` are its first eight bytes before packing.
std::string Packed(std::array<uint8_t, 8> fields) {
  // Bit n of the leading byte says that byte n is not zero; zeros are left out. Session 1000 gives
  // the fields 3, 0, 4, 0, 1, 0, D2, 07, so bits 0, 2, 4, 6 and 7 are set and the text is
  // D5030401D207.
  uint8_t present = 0;
  std::string bytes;
  for (size_t at = 0; at < fields.size(); ++at) {
    if (fields[at] == 0) continue;
    present |= static_cast<uint8_t>(1 << at);
    bytes += Format("{0:X2}", fields[at]);
  }
  return Format("{0:X2}", present) + bytes;
}

/// A response, of race 1, to a session that nobody asked for.
std::string UnaskedResponse(int session) {
  // A small number n is stored as 2 * (n + 1), low byte first: session 1000 becomes 2002, the
  // bytes D2 07.
  const int stored = 2 * (session + 1);
  return Packed({3, 0, 4, 0, 1, 0, static_cast<uint8_t>(stored & 0xff), static_cast<uint8_t>(stored >> 8)});
}

/// A native request of race 1 with a tag that no protocol has.
std::string UnknownRequest(int tag) {
  // The stored value must fit two bytes: the highest tag used here, 29,999, gives 60,000.
  const int stored = 2 * (tag + 1);
  return Packed({2, 0, 4, 0, static_cast<uint8_t>(stored & 0xff), static_cast<uint8_t>(stored >> 8), 0, 0});
}

std::string LogFileOf(const TestStorage& storage) {
  for (const auto& file : std::filesystem::directory_iterator(storage.data / "Logs"))
    if (file.path().extension() == ".xlog") return ReadFile(file.path()).value_or("");
  return "";
}

TEST(LogFlood, AServersFloodOfUselessMessagesLeavesAFewLinesOfEachKindAndTheirCount) {
  constexpr int kMessages = 20'000;
  struct Case {
    std::string name;
    std::function<std::string(int)> message;
    std::string line;
  };
  const Case cases[] = {
      {"responses to sessions never asked", [](int n) { return UnaskedResponse(1000 + n); },
       "[NetCore] Invalid session"},
      {"requests of tags that no protocol has", [](int n) { return UnknownRequest(10'000 + n); },
       "[NetCore] Dropped a message that cannot be read: no protocol has the tag "},
      {"messages cut short", [](int n) { return n % 2 ? "FF0501" : "FF050102"; },
       "[NetCore] Dropped a message that cannot be read: "},
  };
  const DevServer server{{}, "tests/net/scripted_server.py"};
  for (const auto& [name, message, line] : cases) {
    const TestStorage storage;
    // Each case runs in a child, so its hooks and connection end with it, while the parent keeps
    // the server and the storage and reads the log file afterwards.
    const pid_t child = fork();
    if (child == 0) {
      LogHook::HookLogHandler();
      AppMonitor::HookAppHandler();
      LogCapture log;
      bool isConnected = false;
      NetMgr::Start(
          "127.0.0.1", server.port(), 0, [&] { isConnected = true; }, [](int) {});
      // The opening is handed out with the connection's messages.
      const bool hasConnected = RunFramesUntil([&] {
        NetMgr::Update();
        return isConnected;
      });
      std::string words;
      for (int n = 0; n < kMessages; ++n) {
        words += " " + message(n);
        // One send takes at most 65,535 bytes, so a batch goes out soon after 60,000 characters,
        // and the last message flushes the remainder.
        if (words.size() > 60'000 || n == kMessages - 1) NetMgr::Send("!send" + std::exchange(words, ""));
      }
      const auto deadline = std::chrono::steady_clock::now() + 60s;
      while (log.Count(line) < kMessages && std::chrono::steady_clock::now() < deadline) {
        RunFrames();
        NetMgr::Update();
        std::this_thread::sleep_for(1ms);
      }
      // The capture counts the lines that the file leaves out too, so it must reach the full
      // number; more than that also fails.
      const bool hasAll = log.Count(line) == kMessages;
      // `_exit` runs no destructors and flushes nothing, so the orderly shutdown comes first. It
      // also keeps the child from destroying its copies of the parent's server and storage.
      Application::Quit();
      RunFrames();
      NetMgr::Quit();
      _exit(hasConnected && hasAll ? 0 : 1);
    }
    int status = -1;
    waitpid(child, &status, 0);
    ASSERT_EQ(status, 0) << name;

    const std::string written = LogFileOf(storage);
    EXPECT_LT(written.size(), 32u << 10) << name;
    static const std::regex count("([0-9]+) more lines like this one were left out: (.*)");
    int lines = 0;
    uint64_t counted = 0;
    for (const std::string& text : WholeLines(written)) {
      std::smatch match;
      // A count line quotes the line it stands for, so it must be recognised first, or it would
      // pass for an ordinary one.
      if (std::regex_search(text, match, count) && match[2].str().starts_with(line)) {
        counted += std::stoull(match[1]);
      } else if (text.find(line) != std::string::npos) {
        ++lines;
      }
    }
    EXPECT_GE(lines, 10) << name;
    EXPECT_LE(lines, 40) << name;
    // Nothing may go missing: if 20 lines were written out, the counts must add up to 19,980.
    EXPECT_EQ(lines + counted, uint64_t{kMessages}) << name;
  }
}

}  // namespace
}  // namespace vostrel
