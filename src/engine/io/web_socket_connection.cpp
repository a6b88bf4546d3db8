// Beast is slow to compile, so this is the only file that includes it.

#include "engine/io/web_socket_connection.h"

#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket/stream.hpp>

#include "engine/loop/time.h"

namespace vostrel {
namespace {

namespace asio = boost::asio;
namespace websocket = boost::beast::websocket;
using boost::system::error_code;
using Tcp = asio::ip::tcp;
using Executor = asio::io_context::executor_type;

constexpr std::chrono::seconds kConnectTimeout{30};
constexpr std::chrono::seconds kCloseTimeout{3};

struct Address {
  std::string authority, host, port, path;
};

std::optional<Address> ParseAddress(std::string_view text) {
  constexpr std::string_view kScheme = "ws://";
  // A blank or a line break would let the address write its own lines into the request.
  const bool isOneWord = std::none_of(text.begin(), text.end(), [](unsigned char c) { return c <= ' '; });
  if (!text.starts_with(kScheme) || !isOneWord) return std::nullopt;
  text.remove_prefix(kScheme.size());
  const std::string_view authority = text.substr(0, text.find('/'));
  const size_t colon = authority.rfind(':');
  if (colon == 0 || colon == std::string_view::npos) return std::nullopt;
  std::string_view host = authority.substr(0, colon);
  if (host.starts_with('[') && host.ends_with(']')) host = host.substr(1, host.size() - 2);
  const std::string port(authority.substr(colon + 1));
  const bool isNumber = !port.empty() && port.size() <= 5 && port.find_first_not_of("0123456789") == std::string::npos;
  if (!isNumber || std::stoi(port) > 65535) return std::nullopt;
  const std::string_view path = text.substr(authority.size());
  return Address{std::string(authority), std::string(host), port, std::string(path.empty() ? "/" : path)};
}

/// Looks an address up on a thread that nobody waits for. The system's look-up cannot be interrupted, and Asio's own
/// thread for it is joined, which would hold the frame up for as long as a name server is silent.
class Lookup {
 public:
  using Endpoints = Tcp::resolver::results_type;
  using Handler = std::function<void(error_code, Endpoints)>;

  /// `onDone` is called on that thread, and never once this has been destroyed.
  Lookup(const Address& address, Handler onDone) {
    _waiter->onDone = std::move(onDone);
    std::thread([waiter = _waiter, address] {
      asio::io_context io;
      error_code error;
      Endpoints endpoints = Tcp::resolver(io).resolve(address.host, address.port, error);
      const std::scoped_lock lock(waiter->mutex);
      if (waiter->onDone) waiter->onDone(error, std::move(endpoints));
    }).detach();
  }

  ~Lookup() {
    const std::scoped_lock lock(_waiter->mutex);
    _waiter->onDone = nullptr;
  }

 private:
  struct Waiter {
    std::mutex mutex;
    Handler onDone;
  };

  const std::shared_ptr<Waiter> _waiter = std::make_shared<Waiter>();
};

}  // namespace

class WebSocketConnection::Session {
 public:
  Session(const std::string& address, int keepAliveMilliseconds, Listener& listener)
      : _listener(listener), _keepAlive(keepAliveMilliseconds) {
    Post([this, address] { Resolve(address); });
    _thread = std::thread([this] { _io.run(); });
  }

  ~Session() {
    _io.stop();
    _thread.join();
  }

  template <class F>
  void Post(F action) {
    asio::post(_io, std::move(action));
  }

  void Send(std::string message) {
    if (_ended || _closeWanted || _sendFailed) return;
    _outbox.push_back(std::move(message));
    if (_open && _outbox.size() == 1) WriteNext();
  }

  void Close() {
    if (_ended || std::exchange(_closeWanted, true)) return;
    if (!_open || _sendFailed) return End(_open ? Ending::Abandoned : Ending::ClosedHere);
    EndAfter(kCloseTimeout, Ending::Abandoned);
    if (_outbox.empty()) WriteNext();
  }

 private:
  void Resolve(const std::string& text) {
    const std::optional<Address> address = ParseAddress(text);
    if (!address) return End(Ending::ConnectFailed, "Invalid address: " + text);
    _address = *address;
    EndAfter(kConnectTimeout, Ending::ConnectFailed);
    _lookup.emplace(_address, [this](error_code error, const Lookup::Endpoints& endpoints) {
      Post([this, error, endpoints] {
        if (StillConnecting(error)) Connect(endpoints);
      });
    });
  }

  void Connect(const Lookup::Endpoints& endpoints) {
    asio::async_connect(_socket.next_layer(), endpoints, [this](error_code error, auto) {
      if (StillConnecting(error)) Handshake();
    });
  }

  void Handshake() {
    error_code ignored;
    _socket.next_layer().set_option(Tcp::no_delay(true), ignored);
    _socket.read_message_max(kLongestMessage);
    _socket.binary(true);
    _socket.auto_fragment(false);
    _socket.async_handshake(_address.authority, _address.path, [this](error_code error) {
      if (!StillConnecting(error)) return;
      _deadline.cancel();
      _open = true;
      _listener.OnOpened();
      ReadNext();
      WriteNext();
      if (_keepAlive.count() > 0) PingLater();
    });
  }

  bool StillConnecting(error_code error) {
    if (error) End(Ending::ConnectFailed, error.message());
    return !_ended;
  }

  void ReadNext() {
    _socket.async_read(_inbox, [this](error_code error, size_t size) {
      if (_ended || (error && _closeSent)) return;
      // A peer that has sent its close has closed, however roughly it then drops the line.
      if (const websocket::close_reason& close = _socket.reason();
          error && (close || error == websocket::error::closed)) {
        return End(Ending::ClosedByPeer, {close.reason.data(), close.reason.size()}, close.code);
      }
      if (error) return End(Ending::ReceiveFailed, error.message());
      _listener.OnReceived({static_cast<const char*>(_inbox.data().data()), size}, _socket.got_text());
      _inbox.clear();
      ReadNext();
    });
  }

  void WriteNext() {
    if (_outbox.empty()) {
      if (_closeWanted) SendClose();
      return;
    }
    _socket.async_write(asio::buffer(_outbox.front()), [this](error_code error, size_t) {
      if (_ended) return;
      _outbox.pop_front();
      if (!error) return WriteNext();
      _sendFailed = true;
      // A write is aborted when the reading side has met the end, which that side reports.
      if (error != asio::error::operation_aborted) _listener.OnSendFailed(error.message());
    });
  }

  void SendClose() {
    _closeSent = true;
    _socket.async_close({websocket::close_code::normal, "Normal Closure"},
                        [this](error_code error) { End(error ? Ending::Abandoned : Ending::ClosedHere); });
  }

  void PingLater() {
    _pingTimer.expires_after(_keepAlive);
    _pingTimer.async_wait([this](error_code) {
      if (_ended || _closeWanted) return;
      _socket.async_ping({}, [this](error_code error) {
        if (!error && !_ended) PingLater();
      });
    });
  }

  void EndAfter(std::chrono::seconds limit, Ending ending) {
    _deadline.expires_after(limit);
    _deadline.async_wait([this, ending](error_code cancelled) {
      if (!cancelled) End(ending, "Timed out");
    });
  }

  void End(Ending ending, std::string text = {}, int status = 0) {
    if (std::exchange(_ended, true)) return;
    error_code ignored;
    _socket.next_layer().close(ignored);
    _deadline.cancel();
    _pingTimer.cancel();
    _listener.OnEnded(ending, status, std::move(text));
  }

  RealTimeHold _realTime;
  Listener& _listener;
  const std::chrono::milliseconds _keepAlive;

  // Only the connection's thread touches what follows.
  asio::io_context _io{1};
  std::optional<Lookup> _lookup;
  websocket::stream<asio::basic_stream_socket<Tcp, Executor>, false> _socket{_io};
  asio::steady_timer _deadline{_io};
  asio::steady_timer _pingTimer{_io};
  Address _address;
  boost::beast::flat_buffer _inbox;
  std::deque<std::string> _outbox;  // its first is being written
  bool _open = false;
  bool _closeWanted = false;
  bool _closeSent = false;
  bool _sendFailed = false;
  bool _ended = false;

  std::thread _thread;
};

WebSocketConnection::WebSocketConnection(std::string address, int keepAliveMilliseconds, Listener& listener)
    : _session(std::make_unique<Session>(address, keepAliveMilliseconds, listener)) {}

WebSocketConnection::~WebSocketConnection() = default;

void WebSocketConnection::Send(std::string message) {
  _session->Post([session = _session.get(), bytes = std::move(message)]() mutable { session->Send(std::move(bytes)); });
}

void WebSocketConnection::Close() {
  _session->Post([session = _session.get()] { session->Close(); });
}

}  // namespace vostrel
