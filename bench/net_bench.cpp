// Small messages from an in-process server: through the whole client to a Lua subscriber, and to a bare client that
// only counts them.

#include <chrono>
#include <thread>

#include <benchmark/benchmark.h>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket/stream.hpp>

#include "core/settings/app_monitor.h"
#include "engine/base/engine_log.h"
#include "engine/loop/frame.h"
#include "engine/lua/lua_state.h"
#include "engine/wire/sproto.h"
#include "net/net_mgr.h"
#include "script/lua_mgr.h"
#include "support/storage.h"

namespace vostrel {
namespace {

namespace asio = boost::asio;
using Tcp = asio::ip::tcp;
using Socket = boost::beast::websocket::stream<Tcp::socket, false>;

constexpr int kMessages = 100'000;
constexpr int kTags = 30'000;

/// Takes one connection, and answers each message on it with the whole batch, whose tags count up. It writes
/// them one by one, as a game server does, or as one prepared burst, which leaves only the client's own cost.
class Server {
 public:
  explicit Server(bool isBurst) : _isBurst(isBurst) {
    std::string plain, packed;
    for (int i = 0; i < kMessages; ++i) {
      package header;
      header.race = 0;
      header.type = i % kTags;
      plain.clear();
      header.Encode(plain);
      SprotoPack(plain + "a small body", packed);
      _frames.append({'\x82', static_cast<char>(packed.size())}).append(packed);
      _messages.push_back(packed);
    }
    _thread = std::jthread([this] { Serve(); });
  }

  Tcp::endpoint endpoint() const { return _endpoint; }

 private:
  void Serve() {
    Socket socket(_acceptor.accept());
    socket.accept();
    socket.binary(true);
    boost::system::error_code error;
    for (boost::beast::flat_buffer request; socket.read(request, error), !error;) {
      if (_isBurst) {
        asio::write(socket.next_layer(), asio::buffer(_frames));
      } else {
        for (const std::string& message : _messages) socket.write(asio::buffer(message));
      }
    }
  }

  const bool _isBurst;
  std::vector<std::string> _messages;
  asio::io_context _io;
  Tcp::acceptor _acceptor{_io, {asio::ip::address_v4::loopback(), 0}};
  Tcp::endpoint _endpoint = _acceptor.local_endpoint();
  std::string _frames;
  std::jthread _thread;
};

template <class F>
void RunUntil(F condition) {
  while (!condition()) {
    RunFrame();
    NetMgr::Update();
  }
}

/// The whole client, connected for as long as this lives.
struct Client {
  explicit Client(bool isBurst) : server(isBurst) {
    static const TestStorage storage;
    EngineLog::SetHandler(nullptr);
    AppMonitor::HookAppHandler();
    NetMgr::Start("127.0.0.1", server.endpoint().port(), 0, nullptr, nullptr);
    RunUntil(&NetMgr::IsConnected);
  }
  ~Client() { NetMgr::Disconnect(0); }

  Server server;
};

void MessagesToLua(benchmark::State& state, bool isBurst) {
  const Client client(isBurst);
  LuaMgr& host = LuaMgr::Instance();
  if (!host.luaState()) host.Init();
  const auto takeCount = host.luaState()
                             ->DoString(R"(
    local count, inOrder = 0, true
    EventMgr.UnRegisterId(5001)
    EventMgr.Register(5001, function(_, tag)
      inOrder = inOrder and tag == count % 30000
      count = count + 1
    end)
    return function(wanted)
      assert(inOrder)
      if count < wanted then return false end
      count = 0
      return true
    end)")
                             .As<LuaFunction>();
  while (state.KeepRunningBatch(kMessages)) {
    NetMgr::Send("go");
    RunUntil([&] { return takeCount.Invoke<bool>(kMessages); });
  }
}
BENCHMARK_CAPTURE(MessagesToLua, OneByOne, false)->UseRealTime();
BENCHMARK_CAPTURE(MessagesToLua, Burst, true)->UseRealTime();

void MessagesToBareClient(benchmark::State& state, bool isBurst) {
  const Server server(isBurst);
  asio::io_context io;
  Socket socket(io);
  socket.next_layer().connect(server.endpoint());
  socket.handshake("127.0.0.1", "/");
  boost::beast::flat_buffer message;
  while (state.KeepRunningBatch(kMessages)) {
    socket.write(asio::buffer("go"));
    for (int i = 0; i < kMessages; ++i, message.clear()) socket.read(message);
  }
}
BENCHMARK_CAPTURE(MessagesToBareClient, OneByOne, false)->UseRealTime();
BENCHMARK_CAPTURE(MessagesToBareClient, Burst, true)->UseRealTime();

// The processor time of every thread, for each second of waiting.
void IdleConnection(benchmark::State& state) {
  const Client client(false);
  for (auto _ : state) std::this_thread::sleep_for(std::chrono::seconds(1));
}
BENCHMARK(IdleConnection)->MeasureProcessCPUTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vostrel
