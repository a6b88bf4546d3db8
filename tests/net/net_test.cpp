#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <malloc.h>
#include <netinet/in.h>
#include <sys/socket.h>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizers' runtime has it; g++ ships no header for it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "core/entity/id_utility.h"
#include "core/settings/app_monitor.h"
#include "core/time/timer_heap.h"
#include "engine/base/engine_log.h"
#include "engine/base/format.h"
#include "engine/io/web_socket_connection.h"
#include "engine/loop/application.h"
#include "engine/scene/scene_object.h"
#include "engine/wire/sproto.h"
#include "events/event_id.h"
#include "events/event_mgr.h"
#include "net/http_req_helper.h"
#include "net/md5_hash.h"
#include "net/net_core.h"
#include "net/net_mgr.h"
#include "net/ping_helper.h"
#include "net/web_socket.h"
#include "support/dev_server.h"
#include "support/frames.h"
#include "support/hex.h"
#include "support/log_capture.h"
#include "support/stalled_lookup.h"
#include "support/storage.h"

namespace vostrel {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using Heartbeat = SYSTEM_CS_HEARTBEAT;

struct Upload {
  static constexpr int kTag = 7;
  struct request : SprotoMessage {
    void WriteFields(SprotoWriter& writer) const override { writer.Item(0, std::string(70'000, 'x')); }
  };
  using response = Heartbeat::response;
};

/// Runs frames as fast as they go until the condition holds, handing out what was received or not.
template <class F>
[[nodiscard]] bool RunUntil(F condition, bool handsOut) {
  const auto deadline = std::chrono::steady_clock::now() + 30s;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    RunFrames();
    if (handsOut) NetMgr::Update();
    std::this_thread::sleep_for(100us);
  }
  return true;
}

template <class F>
[[nodiscard]] bool Eventually(F condition) {
  return RunUntil(condition, true);
}

/// With no hand-out of what was received.
template <class F>
[[nodiscard]] bool WithoutHandOut(F condition) {
  return RunUntil(condition, false);
}

/// Runs frames and hands out what comes for that long.
void HandOutFor(std::chrono::milliseconds time) {
  const auto end = std::chrono::steady_clock::now() + time;
  (void)Eventually([&] { return std::chrono::steady_clock::now() > end; });
}

long CountEntries(const char* folder) {
  return std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator());
}

/// The descriptor of this process's connection to a port, or -1.
int SocketTo(int port) {
  for (int descriptor = 0; descriptor < 1024; ++descriptor) {
    sockaddr_in peer{};
    socklen_t size = sizeof peer;
    const bool hasPeer = getpeername(descriptor, reinterpret_cast<sockaddr*>(&peer), &size) == 0;
    if (hasPeer && peer.sin_family == AF_INET && ntohs(peer.sin_port) == port) return descriptor;
  }
  return -1;
}

/// What the heap holds now, in MiB. Unlike the process's peak it leaves out what a sanitizer keeps of freed memory,
/// which a loop that allocates little at a time fills up to some hundreds of MiB.
long HeldMegabytes() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  return static_cast<long>(__sanitizer_get_current_allocated_bytes() >> 20);
#else
  const struct mallinfo2 info = mallinfo2();
  return static_cast<long>((info.uordblks + info.hblkhd) >> 20);
#endif
}

/// The most memory that this process has held, in MiB.
long PeakMegabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmHWM:")) return std::stol(line.substr(6)) / 1024;
  }
  return -1;
}

class Net : public testing::Test {
 protected:
  Net() {
    EngineLog::SetHandler(nullptr);
    AppMonitor::HookAppHandler();
    EventMgr::Register(EventId::CS_NET_DATA, [this](int tag, EventBytes bytes) {
      messages.emplace_back(tag, std::string(bytes.begin(), bytes.end()));
    });
    for (const int id : {EventId::CS_NET_CONNECTED, EventId::CS_NET_CLOSED, EventId::CS_NET_CONNECT_ERROR}) {
      EventMgr::Register(id, [this, id] { calls.push_back(Format("event {0}", id)); });
    }
    NetMgr::OnConnected().Add([this] { calls.emplace_back("native up"); });
    NetMgr::OnDisconnected().Add([this] { calls.emplace_back("native down"); });
  }

  ~Net() override {
    Application::Quit();
    RunFrames();
    NetMgr::Quit();
  }

  bool Start(int port, int keepAlive = 0) {
    return NetMgr::Start(
        "127.0.0.1", port, keepAlive, [this] { calls.emplace_back("script up"); },
        [this](int code) { calls.push_back(Format("script down {0}", code)); });
  }

  void Connect(int keepAlive = 0) {
    ASSERT_TRUE(Start(server.port(), keepAlive));
    ASSERT_TRUE(Eventually(&NetMgr::IsConnected));
  }

  bool ServerSees(const std::string& line) {
    return Eventually([&] { return NetMgr::HttpReq(server.address() + "/log").find(line) != std::string::npos; });
  }
  bool Logs(const std::string& text) {
    return Eventually([&] { return log.Count(text) > 0; });
  }
  bool Called(const std::string& call) {
    return Eventually([&] { return std::ranges::count(calls, call) > 0; });
  }
  /// Messages for the scripts go among the calls too, as "message TAG".
  void CallMessages() {
    EventMgr::Register(EventId::CS_NET_DATA,
                       [this](int tag, EventBytes) { calls.push_back(Format("message {0}", tag)); });
  }

  TestStorage storage;
  DevServer server{{}, "tests/net/scripted_server.py"};
  LogCapture log;
  std::vector<std::string> calls;
  std::vector<std::pair<int, std::string>> messages;
};

TEST_F(Net, TellsNativeCodeThenScriptsThenTheBus) {
  Connect(10);
  EXPECT_FALSE(NetMgr::Start("other", 1, 0, nullptr, nullptr));
  EXPECT_THAT(log.errors(), ElementsAre("[NetClient] Failed connect to other:1, connect repeat..."));
  EXPECT_TRUE(ServerSees("ping\nping"));

  NetMgr::Send("!close 4001");
  ASSERT_TRUE(Called("event 5003"));
  EXPECT_THAT(calls,
              ElementsAre("native up", "script up", "event 5002", "native down", "script down 5003", "event 5003"));
  EXPECT_EQ(log.Count("OnClose: code = 4001, reason = Receive:WebSocketMessageType.Close \n message = told to"), 1);
}

TEST_F(Net, AScriptsDisconnectClosesNormallyAndRaisesNothing) {
  NetMgr::Disconnect(1);
  EXPECT_THAT(calls, IsEmpty());
  Connect();
  calls.clear();
  NetMgr::Disconnect(42);
  EXPECT_TRUE(ServerSees("close 1000 Normal Closure"));
  EXPECT_TRUE(Logs("OnClose: code = 1018"));
  EXPECT_THAT(calls, ElementsAre("native down"));
  EXPECT_THAT(log.errors(), IsEmpty());
}

// The connect function ends its connection and begins the next. The first may have been found to be down already,
// before its opening was handed out; its end is on the way then.
TEST_F(Net, NothingMoreIsRaisedForAConnectionThatTheScriptsEnded) {
  const std::vector<std::string> expected = {"native up", "script up, ends it", "native down",
                                             "native up", "script up",          "event 5002"};
  for (const bool isFoundDown : {false, true}) {
    for (int round = 0; round < 10; ++round) {
      const std::string name = Format("{0}, round {1}", isFoundDown ? "found down" : "open", round);
      ASSERT_TRUE(Eventually([&] { return SocketTo(server.port()) < 0; })) << name;
      calls.clear();
      log.Clear();
      ASSERT_TRUE(Start(server.port()));
      NetMgr::SetConnectHandlers(
          [&] {
            calls.emplace_back("script up, ends it");
            NetMgr::Disconnect(0);
            EXPECT_TRUE(Start(server.port()));
          },
          [&](int code) { calls.push_back(Format("script down {0}, ended", code)); });
      if (isFoundDown) {
        ASSERT_TRUE(WithoutHandOut([&] { return log.Count("On Socket Open") > 0; })) << name;
        ASSERT_EQ(shutdown(SocketTo(server.port()), SHUT_RDWR), 0) << name;
        ASSERT_TRUE(WithoutHandOut([&] { return log.Count("OnClose: ") > 0; })) << name;
      }
      ASSERT_TRUE(Eventually(&NetMgr::IsConnected)) << name;
      HandOutFor(200ms);
      EXPECT_EQ(calls, expected) << name;
      NetMgr::Disconnect(0);
    }
  }

  // Native listeners hear of no end of a connection that they never heard open.
  calls.clear();
  ASSERT_TRUE(Start(server.port()));
  NetMgr::Disconnect(0);
  HandOutFor(200ms);
  EXPECT_THAT(calls, IsEmpty());
}

TEST_F(Net, AFailedConnectIsACloseAndMayBeRetriedFromItsCallback) {
  const auto retry = [&](int) { EXPECT_TRUE(Start(server.port())); };
  const std::pair<const char*, int> addresses[] = {{"127.0.0.1", 1}, {"a\r\nb", 80}, {"127.0.0.1", -5}};
  for (const auto& [host, port] : addresses) {
    calls.clear();
    log.Clear();
    ASSERT_TRUE(NetMgr::Start(host, port, 0, nullptr, retry));
    ASSERT_TRUE(Eventually(&NetMgr::IsConnected));
    EXPECT_THAT(calls, ElementsAre("event 5003", "native up", "script up", "event 5002"));
    EXPECT_EQ(log.Count("code = 1016, reason =  Connect Exception"), 1);
    NetMgr::Disconnect(0);
  }
}

TEST_F(Net, GivingUpAConnectDoesNotWaitForTheNameServer) {
  const StalledLookup lookup;
  ASSERT_TRUE(NetMgr::Start(lookup.kHost, 80, 0, nullptr, nullptr));
  ASSERT_TRUE(Eventually([&] { return lookup.isWaiting.load(); }));
  NetMgr::Disconnect(0);
  EXPECT_TRUE(Logs("OnClose: code = 1018"));
  EXPECT_TRUE(lookup.isWaiting);
}

TEST_F(Net, AFailedSendIsAnErrorAndNoClose) {
  Connect();
  NetMgr::Send("!deaf 150202CA");
  ASSERT_TRUE(Eventually([&] { return !messages.empty(); }));
  calls.clear();
  ASSERT_EQ(shutdown(SocketTo(server.port()), SHUT_WR), 0);
  NetMgr::Send("lost");
  EXPECT_TRUE(Called("event 5004"));
  EXPECT_TRUE(Logs("OnClose: "));
  EXPECT_EQ(log.Count("OnError: reason = Send Exception"), 1);
  EXPECT_THAT(calls, ElementsAre("native down", "script down 5004", "event 5004"));
}

// The server reads no more while the client uploads; then it sends its last messages, with the tags 100 to 104, and
// perhaps a close, and resets the connection, so that the client's held-up write fails. Without a close, the end is
// the failed send's, or the failed receive's when the reset is read first.
TEST_F(Net, AServersLastMessagesArriveThoughASendFailsFirst) {
  struct Case {
    const char* end;
    const char* close;
    std::vector<int> endings;
  };
  const Case cases[] = {
      {"a close, then a reset", "88050FA2627965", {EventId::CS_NET_CLOSED}},
      {"a reset", "", {EventId::CS_NET_CLOSED, EventId::CS_NET_CONNECT_ERROR}},
  };
  constexpr int kRounds = 10;
  CallMessages();
  const std::string upload(60'000, '!');
  for (const auto& [end, close, endings] : cases) {
    int lost = 0;
    for (int round = 0; round < kRounds; ++round) {
      calls.clear();
      log.Clear();
      Connect();
      NetMgr::Send(Format("!last 0.3 8204150202CA 8204150202CC 8204150202CE 8204150202D0 8204150202D2 {0}", close));
      // About 8 MB: more than the system's buffers take, and less than may wait unsent.
      for (int count = 0; count < 140; ++count) NetMgr::Send(upload);
      ASSERT_TRUE(Eventually([&] { return calls.size() > 3 && calls.back().starts_with("event 500"); })) << end;

      const int ending = std::stoi(calls.back().substr(6));
      EXPECT_THAT(endings, testing::Contains(ending)) << end << ", round " << round;
      std::vector<std::string> expected = {"native up", "script up", "event 5002"};
      for (const int tag : {100, 101, 102, 103, 104}) expected.push_back(Format("message {0}", tag));
      for (const char* call : {"native down", "script down {0}", "event {0}"}) expected.push_back(Format(call, ending));
      EXPECT_EQ(calls, expected) << end << ", round " << round;
      lost += 5 - static_cast<int>(std::ranges::count_if(
                      calls, [](const std::string& call) { return call.starts_with("message "); }));
      if (*close != '\0') {
        EXPECT_EQ(log.Count("OnClose: code = 4002, reason = Receive:WebSocketMessageType.Close \n message = bye"), 1)
            << end << ", round " << round;
      }
    }
    EXPECT_EQ(lost, 0) << end << ": of " << 5 * kRounds;
  }
}

TEST_F(Net, ScriptMessagesArriveWholeAndBadOnesAreDropped) {
  Connect();
  // Cut short; a native request of an unknown tag; a response to nothing; then a good one, also in two fragments.
  NetMgr::Send("!send FF0501 150204CA 5503040114 150202CA");
  NetMgr::Send("!raw 0202 1502 8002 02CA");
  ASSERT_TRUE(Eventually([&] { return messages.size() == 2; }));
  EXPECT_THAT(messages, testing::Each(std::pair(100, FromHex("02 00 02 00 CA 00 00 00"))));
  EXPECT_THAT(log.errors(), ElementsAre(HasSubstr("the bytes end too soon"), HasSubstr("no protocol has the tag 100"),
                                        "[NetCore] Invalid session9, decode msg = 0 failed!"));
}

TEST_F(Net, PingsAmongMessagesAreAnsweredAndTheMessagesArriveWhole) {
  Connect();
  // Written at once: two messages, a ping, a message in two fragments with a ping between them, and two more.
  NetMgr::Send("!raw 8204150202CA 8204150202CA 8900 0202 1502 8901AA 8002 02CA 8204150202CA 8204150202CA");
  ASSERT_TRUE(Eventually([&] { return messages.size() == 5; }));
  EXPECT_THAT(messages, testing::Each(std::pair(100, FromHex("02 00 02 00 CA 00 00 00"))));
  EXPECT_TRUE(ServerSees("pong\npong"));
  EXPECT_THAT(log.errors(), IsEmpty());
}

TEST_F(Net, SendsUpTo65535BytesBehindTheirTag) {
  NetMgr::Send("early");
  Connect();
  NetMgr::Send(std::string(65536, '!'));
  NetMgr::Send(std::string(65535, '!'));
  EXPECT_TRUE(ServerSees("got 65551"));
  EXPECT_THAT(log.errors(), ElementsAre("Failed to send messages. The network is disconnected...",
                                        "Send msg error: buff.Length = 65536 > 65535"));
}

TEST_F(Net, AServerRequestWithASessionIsNoResponse) {
  int requests = 0;
  std::vector<int64_t> zones;
  EXPECT_EQ(NetMgr::RegisterMsg<Heartbeat>([&](auto&) { ++requests; }), 2001);
  NetMgr::RegisterMsg<Heartbeat>([](auto&) { FAIL(); });
  EXPECT_THAT(log.errors(), ElementsAre("net msg type：<SYSTEM_CS_HEARTBEAT> tag:2001 register repeat!"));
  Connect();

  // Race 1, type 2001, and the session that the next request will draw.
  NetMgr::Send(Format("!send 750304A40F{0:X2}00", 2 * (IdUtility::GetUniqueId() + 2)));
  NetMgr::Send<Heartbeat>({}, [&](const Heartbeat::response& response) {
    EXPECT_EQ(response.serverTimeTick, 1'700'000'000);
    zones.push_back(response.timeZone.value());
  });
  ASSERT_TRUE(Eventually([&] { return requests == 1 && !zones.empty(); }));
  EXPECT_THAT(zones, ElementsAre(8));
  EXPECT_TRUE(NetMgr::UnRegisterMsg<Heartbeat>());
  EXPECT_FALSE(NetMgr::UnRegisterMsg(2001));
}

TEST_F(Net, CallbacksThatCannotBeAnsweredAreReleasedUncalled) {
  Protocol::Instance().Add<Upload>();
  const auto held = std::make_shared<int>();
  const auto callback = [&] { return [held](const Heartbeat::response&) { FAIL(); }; };
  NetMgr::Send<Heartbeat>({}, callback());
  EXPECT_EQ(held.use_count(), 1) << "refused";

  Connect();
  NetMgr::Send<Upload>({}, callback());
  EXPECT_TRUE(Eventually([&] { return held.use_count() == 1; })) << "too long";
  EXPECT_EQ(log.Count("Send msg[tag = 7] error: data.Length = 70"), 1);

  NetMgr::Send("!mute");
  NetMgr::Send<Heartbeat>({}, callback());
  NetMgr::Send("!cut");
  EXPECT_EQ(held.use_count(), 2);
  ASSERT_TRUE(Called("event 5003"));
  EXPECT_EQ(held.use_count(), 1) << "cut off";
}

// The messages are for the scripts, with the tags 100, 101 and 102; they come in the read that ends the connection.
// The next connection begins at once, from the disconnect function or as soon as the connection is seen to be down,
// and its first message has the tag 103.
TEST_F(Net, AConnectionsLastMessagesArriveBeforeItsEndAndNeverInTheNext) {
  struct Case {
    const char* end;
    const char* command;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"a close frame", "!raw 8204150202CA 880403E86279", {"message 100"}},
      {"a protocol error", "!raw 8204150202CA 8300", {"message 100"}},
      {"a reset", "!drop 8204150202CA", {"message 100"}},
      {"a hang-up with no close frame", "!hangup 8204150202CA", {"message 100"}},
      {"a message in fragments, then a close frame", "!raw 02021502 800202CA 880403E86279", {"message 100"}},
      {"several messages, then a close frame",
       "!raw 8204150202CA 8204150202CC 8204150202CE 880403E86279",
       {"message 100", "message 101", "message 102"}},
      {"several messages, then a reset",
       "!drop 8204150202CA 8204150202CC 8204150202CE",
       {"message 100", "message 101", "message 102"}},
  };
  CallMessages();
  const Action onNextConnected = [] { NetMgr::Send("!send 150202D0"); };
  const NetMgr::DisconnectHandler onNextDisconnected = [this](int code) {
    calls.push_back(Format("script down {0}", code));
  };
  for (const bool isRestartedByTheScript : {true, false}) {
    for (const auto& [end, command, lastMessages] : cases) {
      const std::string name = Format("{0}, restarted {1}", end, isRestartedByTheScript ? "by the script" : "at once");
      calls.clear();
      ASSERT_TRUE(NetMgr::Start("127.0.0.1", server.port(), 0, nullptr, [&](int code) {
        onNextDisconnected(code);
        if (isRestartedByTheScript) {
          EXPECT_TRUE(NetMgr::Start("127.0.0.1", server.port(), 0, onNextConnected, onNextDisconnected));
        }
      }));
      ASSERT_TRUE(Eventually(&NetMgr::IsConnected)) << name;
      NetMgr::Send(command);
      if (!isRestartedByTheScript) {
        // Frames with no hand-out between them, so that the end is seen before anything of the connection is raised.
        for (int frame = 0; NetMgr::IsConnected() && frame < 10'000; ++frame) {
          RunFrames();
          std::this_thread::sleep_for(100us);
        }
        ASSERT_TRUE(NetMgr::Start("127.0.0.1", server.port(), 0, onNextConnected, onNextDisconnected)) << name;
      }
      EXPECT_TRUE(Eventually([&] { return std::ranges::count(calls, "message 103") == 1; })) << name;

      std::vector<std::string> expected = {"native up", "event 5002"};
      expected.insert(expected.end(), lastMessages.begin(), lastMessages.end());
      for (const char* call : {"native down", "script down 5003", "event 5003", "native up", "event 5002"}) {
        expected.emplace_back(call);
      }
      expected.emplace_back("message 103");
      EXPECT_EQ(calls, expected) << name;
      NetMgr::Disconnect(0);
    }
  }
}

TEST_F(Net, WhatAConnectionEndedHereHasNotHandedOutIsDroppedWithIt) {
  CallMessages();
  Connect();
  NetMgr::Send("!send 150202CA 150202CC");
  // Frames with no hand-out, while the messages arrive.
  for (const auto end = std::chrono::steady_clock::now() + 500ms; std::chrono::steady_clock::now() < end;) {
    RunFrames();
    std::this_thread::sleep_for(1ms);
  }
  NetMgr::Disconnect(0);
  ASSERT_TRUE(NetMgr::Start(
      "127.0.0.1", server.port(), 0, [] { NetMgr::Send("!send 150202D0"); }, nullptr));
  EXPECT_TRUE(Called("message 103"));
  EXPECT_THAT(calls, ElementsAre("native up", "script up", "event 5002", "native down", "native up", "event 5002",
                                 "message 103"));
}

TEST_F(Net, WhatIsSentGoesOutOnItsOwnConnectionOrNotAtAll) {
  Connect();
  // More than the send thread gets through before the disconnect.
  const std::string message(60'000, '!');
  for (int count = 0; count < 200; ++count) NetMgr::Send(message);
  NetMgr::Disconnect(0);
  Connect();
  NetMgr::Send("last");
  ASSERT_TRUE(ServerSees("got 20"));
  EXPECT_THAT(NetMgr::HttpReq(server.address() + "/log"), HasSubstr("\nconnection 2 got 20\n"));
}

// The server says why, then reads no more, while the client sends 600 KB a frame.
TEST_F(Net, WhatWaitsForAServerThatReadsNoMoreIsBoundedAndEndsTheConnection) {
  CallMessages();
  Connect();
  NetMgr::Send("!deaf 150202CC");
  ASSERT_TRUE(Called("message 101"));
  const std::string message(60'000, '!');
  size_t sent = 0;
  while (NetMgr::IsConnected() && sent < size_t{64} << 20) {
    for (int count = 0; count < 10; ++count) {
      NetMgr::Send(message);
      sent += 16 + message.size();
    }
    RunFrames();
    NetMgr::Update();
    // At the pace of frames, so that the send thread keeps up and what waits is the connection's.
    std::this_thread::sleep_for(33ms);
  }
  ASSERT_TRUE(Called("event 5004"));
  // What the system's buffers took on the way, and what was sent while the failure came back from the socket's thread.
  EXPECT_GT(sent, NetCore::kLongestUnsent);
  EXPECT_LT(sent, NetCore::kLongestUnsent + (size_t{8} << 20));
  EXPECT_THAT(calls, ElementsAre("native up", "script up", "event 5002", "message 101", "native down",
                                 "script down 5004", "event 5004"));
  EXPECT_EQ(log.Count("Messages wait unsent past 16777216 bytes: the peer reads no more"), 1);
}

// A script sends 60 KB messages, 100,000 of them in one frame or for 10 s with no frame in between, to a server that
// reads slowly or not at all. What the heap holds is looked at every thousand sends, so that a fault ends the loop in
// time. Those after the bound are refused, each with the line of a send while disconnected.
struct Sending {
  const char* server;
  bool isTimed;
};

void PrintTo(const Sending& sending, std::ostream* out) {
  *out << sending.server << (sending.isTimed ? ", for 10 s" : ", in one frame");
}

class BoundedSends : public Net, public testing::WithParamInterface<Sending> {};

TEST_P(BoundedSends, EndTheConnectionAsAFailedSendBeforeMemoryGrows) {
  const auto [command, isTimed] = GetParam();
  const char* const refusal = "Failed to send messages. The network is disconnected...";
  const std::string message(60'000, '!');
  Connect();
  NetMgr::Send(command);
  HandOutFor(200ms);
  calls.clear();

  int sends = 0, accepted = 0, refused = 0, lines = 0;
  long held = 0;
  const auto end = std::chrono::steady_clock::now() + 10s;
  while (isTimed ? std::chrono::steady_clock::now() < end : sends < 100'000) {
    if (NetMgr::IsConnected()) {
      ++accepted;
    } else {
      ++refused;
    }
    NetMgr::Send(message);
    if (++sends % 1000 != 0) continue;
    lines += log.Count(refusal);
    log.Clear();
    held = std::max(held, HeldMegabytes());
    if (held > 512) break;
  }
  lines += log.Count(refusal);
  EXPECT_LT(held, 512) << "after " << sends;
  EXPECT_FALSE(NetMgr::IsConnected());
  EXPECT_EQ(lines, refused);
  // The bound counts each message from the call until it is written, what the socket wrote having left it; the last
  // accepted was refused at the bound.
  const size_t charge = ReceiveBudget::ChargeOf(16 + message.size());
  EXPECT_GE((accepted + 1) * charge, NetCore::kLongestUnsent);
  EXPECT_LT(accepted * charge, NetCore::kLongestUnsent + (size_t{8} << 20));

  ASSERT_TRUE(Called("event 5004"));
  EXPECT_THAT(calls, ElementsAre("native down", "script down 5004", "event 5004"));
  EXPECT_EQ(log.Count("Messages wait unsent past 16777216 bytes: the peer reads no more"), 1);
}

INSTANTIATE_TEST_SUITE_P(Net, BoundedSends,
                         testing::Values(Sending{"!slow", false}, Sending{"!deaf 150202CA", false},
                                         Sending{"!slow", true}, Sending{"!deaf 150202CA", true}),
                         [](const testing::TestParamInfo<Sending>& info) {
                           return Format("{0}{1}", info.param.server[1] == 's' ? "ToASlowReader" : "ToADeafOne",
                                         info.param.isTimed ? "For10Seconds" : "InOneFrame");
                         });

TEST_F(Net, AMessageOver16MiBFailsTheReceive) {
  Connect();
  NetMgr::Send("!raw 827F 0000000001000001");
  EXPECT_TRUE(ServerSees("close 1009"));
  EXPECT_TRUE(Logs("OnClose: code = 1017, reason = Receive Exception"));
  EXPECT_TRUE(Called("event 5003"));
}

TEST_F(Net, AMessageThatUnpacksPast16MiBIsRefused) {
  Connect();
  // Each byte of zeros unpacks to eight, behind a header of eight: exactly 16 MiB, then eight bytes more.
  NetMgr::Send(Format("!zeros {0}", (1 << 21) - 1));
  NetMgr::Send(Format("!zeros {0}", 1 << 21));
  NetMgr::Send("!send 150202CA");
  ASSERT_TRUE(Eventually([&] { return messages.size() == 2; }));
  EXPECT_EQ(messages[0].second.size(), size_t{16} << 20);
  EXPECT_EQ(messages[1].second.size(), 8);
  EXPECT_THAT(log.errors(), ElementsAre("[NetCore] Dropped a message that cannot be read: the message unpacks to "
                                        "more than 16777216 bytes"));
}

TEST_F(Net, AFloodStopsTheReadingWhileMessagesWaitAndLosesNothing) {
  constexpr int kCount = 1500;
  constexpr size_t kUnpacked = 8 + 37 * 2048;
  const auto poured = [&] {
    const std::string seen = NetMgr::HttpReq(server.address() + "/log");
    return std::stoi(seen.substr(seen.rfind("poured ") + 7));
  };
  Connect();
  const long before = PeakMegabytes();
  NetMgr::Send(Format("!pour {0}", kCount));
  // Messages reach the client core but nothing is handed out, so the client must stop reading and the server stall.
  for (const auto end = std::chrono::steady_clock::now() + 2s; std::chrono::steady_clock::now() < end;) {
    RunFrames();
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_GT(poured(), 0);
  EXPECT_LT(poured(), kCount / 2);
  EXPECT_EQ(log.Count("reading stops until half of them are handled"), 1);
  EXPECT_LT(PeakMegabytes() - before, 128);

  int received = 0;
  bool isWhole = true;
  ASSERT_TRUE(Eventually([&] {
    for (const auto& [tag, bytes] : messages) {
      uint32_t number = 0;
      std::memcpy(&number, bytes.data() + 8, sizeof number);
      isWhole = isWhole && tag == 100 && bytes.size() == kUnpacked && number == static_cast<uint32_t>(received);
      ++received;
    }
    messages.clear();
    return received == kCount;
  })) << received
      << " received, " << poured() << " poured";
  EXPECT_TRUE(isWhole);
  EXPECT_EQ(log.Count("reading stops until half of them are handled"), 1);
  EXPECT_LT(PeakMegabytes(), 512);
}

// "hang" leaves the peer silent after its frames, "chatter" has it go on sending messages.
TEST_F(Net, AnEndedConnectionClosesThoughThePeerKeepsItsEndOpenAndSilent) {
  struct Case {
    const char* peer;
    const char* frames;
    const char* close;
  };
  const char* const byPeer = "OnClose: code = 1000, reason = Receive:WebSocketMessageType.Close \n message = by";
  const char* const refused = "OnClose: code = 1017, reason = Receive Exception";
  const Case cases[] = {
      {"hang", "880403E86279", byPeer},  {"chatter", "880403E86279", byPeer},
      {"hang", "8300", refused},          // a reserved opcode
      {"chatter", "8300", refused},       // the same
      {"hang", "8001AA", refused},        // a continuation of nothing
      {"hang", "828000000000", refused},  // masked by the server
      {"hang", "827E0001AA", refused},    // a length in a longer form than needed
      {"hang", "8A7E0080", refused},      // a control frame too long
  };
  for (const auto& [peer, frames, close] : cases) {
    calls.clear();
    log.Clear();
    Connect();
    const auto begun = std::chrono::steady_clock::now();
    NetMgr::Send(Format("!{0} {1}", peer, frames));
    ASSERT_TRUE(Called("script down 5003")) << peer << " " << frames;
    EXPECT_LT(std::chrono::steady_clock::now() - begun, 5s) << peer << " " << frames;
    EXPECT_EQ(log.Count(close), 1) << peer << " " << frames;
  }
}

TEST_F(Net, AThousandConnectionsLeakNothingAndQuitEndsTheThreads) {
  const auto settled = [] { return !RealTimeHold::isHeld(); };
  Connect();
  NetMgr::Disconnect(0);
  ASSERT_TRUE(Eventually(settled));
  const long threads = CountEntries("/proc/self/task"), descriptors = CountEntries("/proc/self/fd");

  for (int round = 0; round < 1000; ++round) {
    ASSERT_TRUE(Start(server.port()));
    if (round % 3 != 0) {
      ASSERT_TRUE(Eventually(&NetMgr::IsConnected));
    }
    if (round % 3 == 1) {
      NetMgr::Send("!cut");
      ASSERT_TRUE(Eventually([] { return !NetMgr::IsConnected(); }));
    }
    NetMgr::Disconnect(0);
  }
  ASSERT_TRUE(Eventually(settled));
  EXPECT_TRUE(Eventually([&] { return CountEntries("/proc/self/task") == threads; }));
  EXPECT_EQ(CountEntries("/proc/self/fd"), descriptors);

  NetMgr::Quit();
  EXPECT_TRUE(Eventually([&] { return CountEntries("/proc/self/task") == threads - 2; }));
}

TEST_F(Net, TheSocketDeliversTextEmptyAndLongMessages) {
  std::vector<std::pair<WebSocketMsgType, size_t>> received;
  const auto socket = std::make_shared<WebSocket>(Format("ws://127.0.0.1:{0}", server.port()));
  socket->Subscribe(
      {.OnMessage = [&](MsgEventArgs& message) { received.emplace_back(message.msgType, message.data.size()); }});
  EXPECT_FALSE(socket->Close());
  socket->Open(0);
  socket->Open(0);
  EXPECT_EQ(log.Count("Socket opened: connecting = "), 1);
  for (const std::string command : {"!text hello", "!flood 0", "!flood 5000"}) {
    const MD5Hash::Tag tag = MD5Hash::ComputeMixingHash(command);
    socket->Send(std::string(tag.begin(), tag.end()) + command);
  }
  ASSERT_TRUE(Eventually([&] { return received.size() == 3; }));
  EXPECT_THAT(received, ElementsAre(std::pair(WebSocketMsgType::Text, 5), std::pair(WebSocketMsgType::Binary, 0),
                                    std::pair(WebSocketMsgType::Binary, 5000)));
  EXPECT_TRUE(socket->Close());
  EXPECT_FALSE(socket->Close());
}

TEST_F(Net, TheDevelopmentServerRefusesAWrongTag) {
  const DevServer real;
  int code = 0;
  const auto socket = std::make_shared<WebSocket>(Format("ws://127.0.0.1:{0}", real.port()));
  socket->Subscribe({.OnClosed = [&](const CloseEventArgs& close) { code = close.code; }});
  socket->Open(0);
  socket->Send(std::string(16, 'x') + FromHex("15 02 02 CA"));
  ASSERT_TRUE(Eventually([&] { return code != 0; }));
  EXPECT_EQ(code, 1008);
}

TEST_F(Net, APostGivesTheReplyOrAnErrorLine) {
  EXPECT_EQ(HttpReqHelper::Request("英雄", server.address() + "/echo"), R"(["text/plain", "英雄"])");
  for (const std::string& url :
       {server.address() + "/missing", std::string("http://127.0.0.1:1/"), std::string("file:///etc/hostname")}) {
    EXPECT_EQ(NetMgr::HttpReq(url), "") << url;
  }
  EXPECT_EQ(log.Count("Http request error: message = "), 3);
  EXPECT_THROW(NetMgr::HttpReq("http://["), std::invalid_argument);
}

TEST(NetMgr, AskingAboutAConnectionNeverUsedStartsNoThread) {
  const long threads = CountEntries("/proc/self/task");
  EXPECT_FALSE(NetMgr::IsConnected());
  EXPECT_EQ(CountEntries("/proc/self/task"), threads);
}

TEST(PingHelper, PingsAgainThreeSecondsAfterEachAnswer) {
  const int probe = std::max(socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP), socket(AF_INET, SOCK_RAW, IPPROTO_ICMP));
  if (probe < 0) GTEST_SKIP() << "this system forbids ICMP";
  Time::UseFixedClock();
  AddFrameHook(FramePhase::Tweens, &StaticTimerHeap::Update);
  auto* helper = SceneObject::Create("ping")->AddComponent<PingHelper>();
  const auto measuresWithin = [](float seconds) {
    PingHelper::SetLatency(-1);
    RunSeconds(seconds);
    return PingHelper::latency() >= 0;
  };

  helper->Begin("");
  EXPECT_FALSE(measuresWithin(1));
  helper->Begin("127.0.0.1");
  EXPECT_TRUE(measuresWithin(0.6f));
  EXPECT_FALSE(measuresWithin(3));
  EXPECT_TRUE(measuresWithin(0.5f));
  helper->Stop();
  EXPECT_EQ(PingHelper::latency(), 0);
  EXPECT_FALSE(measuresWithin(5));
}

}  // namespace
}  // namespace vostrel
