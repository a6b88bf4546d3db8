// Beast is slow to compile, so this is the only file that includes it.

#include "engine/io/web_socket_connection.h"

#include <array>
#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include <boost/asio/connect.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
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
constexpr std::chrono::seconds kCloseTimeout{WebSocketConnection::kCloseSeconds};
// Messages go to the listener in bunches of at most this many, so that it can begin on the first while the rest come.
constexpr size_t kLongestBunch = 256;
// The room that a spare string may keep.
constexpr size_t kLargestSpare = 64 << 10;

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

/// Follows the peer's frames through the bytes as they arrive, to know which messages are held whole. It vouches only
/// for a binary message that breaks no rule of the protocol and has no control frame before it, since reading that
/// one can neither fail nor need to write. It gives up for good at the first frame that it would not vouch for.
class FrameScan {
 public:
  void Feed(const char* bytes, size_t size) {
    for (const char* end = bytes + size; bytes < end && _state != State::Stopped;) {
      if (_state == State::Payload) {
        const auto step = static_cast<size_t>(std::min<uint64_t>(_payloadLeft, end - bytes));
        bytes += step;
        _payloadLeft -= step;
        if (_payloadLeft == 0) EndFrame();
      } else if (_state == State::Response) {
        // The handshake's reply ends with an empty line, and frames follow it.
        constexpr std::string_view kEnd = "\r\n\r\n";
        _matched = *bytes == kEnd[_matched] ? _matched + 1 : *bytes == '\r' ? 1 : 0;
        ++bytes;
        if (_matched == kEnd.size()) _state = State::Header;
      } else {
        _header[_headerSize++] = static_cast<uint8_t>(*bytes++);
        ReadHeader();
      }
    }
  }

  /// The next message to be read is held whole, and may be read without waiting.
  bool HoldsNext() const { return !_whole.empty() && _whole.front(); }
  void OnMessageRead() {
    if (!_whole.empty()) _whole.pop_front();
  }

 private:
  enum class State { Response, Header, Payload, Stopped };

  void ReadHeader() {
    if (_headerSize < 2) return;
    const unsigned shortLength = _header[1] & 0x7f;
    const size_t lengthSize = shortLength == 126 ? 2 : shortLength == 127 ? 8 : 0;
    if (_headerSize < 2 + lengthSize) return;
    uint64_t length = shortLength;
    if (lengthSize > 0) length = 0;
    for (size_t i = 0; i < lengthSize; ++i) length = length << 8 | _header[2 + i];
    _headerSize = 0;
    const bool isMinimal = lengthSize == 0 || length >= (lengthSize == 2 ? 126u : 65536u);
    if (!isMinimal || (_header[1] & 0x80) != 0 || !BeginFrame(_header[0], length)) {
      _state = State::Stopped;
      return;
    }
    _payloadLeft = length;
    _state = State::Payload;
    if (length == 0) EndFrame();
  }

  bool BeginFrame(uint8_t first, uint64_t length) {
    _isFinal = (first & 0x80) != 0;
    _opcode = first & 0x0f;
    if ((first & 0x70) != 0) return false;
    switch (_opcode) {
      case 0:
        if (!_inMessage) return false;
        break;
      case 1:
      case 2:
        if (_inMessage) return false;
        _inMessage = true;
        _messageSize = 0;
        _isPlain = _isPlain && _opcode == 2;
        break;
      case 9:
      case 10:
        _isPlain = false;
        return _isFinal && length <= 125;
      default:
        // A close ends what can be vouched for.
        return false;
    }
    _messageSize += length;
    return _messageSize <= WebSocketConnection::kLongestMessage;
  }

  void EndFrame() {
    _state = State::Header;
    if (_opcode > 2 || !_isFinal) return;
    _whole.push_back(_isPlain);
    _inMessage = false;
    _isPlain = true;
  }

  State _state = State::Response;
  size_t _matched = 0;
  std::array<uint8_t, 10> _header{};
  size_t _headerSize = 0;
  uint64_t _payloadLeft = 0;
  int _opcode = 0;
  bool _isFinal = false;
  bool _inMessage = false;
  bool _isPlain = true;
  uint64_t _messageSize = 0;
  std::deque<bool> _whole;  // whether each message held whole may be read at once
};

/// The TCP side of a connection. It reads ahead in large pieces and scans them, so that messages already held whole
/// can be read without a trip through the event loop for each, and it limits how long a closing handshake may wait
/// for a peer that keeps its end open.
///
/// A failed write is kept here, and the stream above is told that it went out, as is every later one: the stream
/// would take the failure for the whole connection's and drop what the peer sent before its end, which is still there
/// to be read.
class TcpLink {
 public:
  using executor_type = Executor;
  using next_layer_type = asio::basic_stream_socket<Tcp, Executor>;

  explicit TcpLink(asio::io_context& io) : _socket(io), _closeTimer(io) {}

  executor_type get_executor() noexcept { return _socket.get_executor(); }
  next_layer_type& next_layer() { return _socket; }
  FrameScan& scan() { return _scan; }

  /// Only ever asked for bytes that are held, so it never waits.
  template <class Buffers>
  size_t read_some(const Buffers& buffers, error_code& error) {
    const size_t size = TakeHeld(buffers);
    error = size == 0 && asio::buffer_size(buffers) > 0 ? asio::error::would_block : error_code{};
    return size;
  }
  template <class Buffers>
  size_t read_some(const Buffers& buffers) {
    error_code error;
    const size_t size = read_some(buffers, error);
    if (error) throw boost::system::system_error(error);
    return size;
  }

  template <class Buffers, class Handler>
  void async_read_some(const Buffers& buffers, Handler&& handler) {
    if (_held.size() > 0) {
      asio::post(_socket.get_executor(),
                 [handler = std::forward<Handler>(handler), size = TakeHeld(buffers)]() mutable {
                   std::move(handler)(error_code{}, size);
                 });
      return;
    }
    _socket.async_read_some(_held.prepare(kReadAhead), [this, buffers, handler = std::forward<Handler>(handler)](
                                                           error_code error, size_t size) mutable {
      _held.commit(size);
      _scan.Feed(static_cast<const char*>(_held.data().data()), size);
      std::move(handler)(error, TakeHeld(buffers));
    });
  }

  /// The first write that failed, if one has.
  error_code writeFailure() const { return _writeFailure; }

  template <class Buffers>
  size_t write_some(const Buffers& buffers, error_code& error) {
    error = {};
    const size_t written = _writeFailure ? 0 : _socket.write_some(buffers, _writeFailure);
    return _writeFailure ? asio::buffer_size(buffers) : written;
  }
  template <class Buffers>
  size_t write_some(const Buffers& buffers) {
    error_code ignored;
    return write_some(buffers, ignored);
  }
  template <class Buffers, class Handler>
  void async_write_some(const Buffers& buffers, Handler&& handler) {
    const size_t size = asio::buffer_size(buffers);
    if (_writeFailure) {
      asio::post(_socket.get_executor(), [handler = std::forward<Handler>(handler), size]() mutable {
        std::move(handler)(error_code{}, size);
      });
      return;
    }
    _socket.async_write_some(
        buffers, [this, size, handler = std::forward<Handler>(handler)](error_code error, size_t written) mutable {
          if (error && error != asio::error::operation_aborted) _writeFailure = error;
          std::move(handler)(error == asio::error::operation_aborted ? error : error_code{}, error ? size : written);
        });
  }

  void Cut() {
    error_code ignored;
    _closeTimer.cancel();
    _socket.close(ignored);
  }

  friend void teardown(boost::beast::role_type role, TcpLink& link, error_code& error) {
    websocket::teardown(role, link._socket, error);
  }

  /// The closing handshake waits for the peer to close its end; one that keeps it open and silent is taken to have
  /// closed it when the time is up.
  template <class Handler>
  friend void async_teardown(boost::beast::role_type role, TcpLink& link, Handler&& handler) {
    link._closeTimer.expires_after(kCloseTimeout);
    link._closeTimer.async_wait([&socket = link._socket](error_code cancelled) {
      error_code ignored;
      if (!cancelled) socket.shutdown(Tcp::socket::shutdown_receive, ignored);
    });
    websocket::async_teardown(role, link._socket, std::forward<Handler>(handler));
  }

 private:
  static constexpr size_t kReadAhead = 64 << 10;

  template <class Buffers>
  size_t TakeHeld(const Buffers& buffers) {
    const size_t size = asio::buffer_copy(buffers, _held.data());
    _held.consume(size);
    return size;
  }

  next_layer_type _socket;
  asio::steady_timer _closeTimer;
  boost::beast::flat_buffer _held;
  FrameScan _scan;
  error_code _writeFailure;
};

}  // namespace

class WebSocketConnection::Session {
 public:
  Session(const std::string& address, int keepAliveMilliseconds, Listener& listener, ReceiveBudget& budget)
      : _listener(listener), _budget(budget), _keepAlive(keepAliveMilliseconds) {
    Post([this, address] { Resolve(address); });
    _thread = std::thread([this] { _io.run(); });
  }

  ~Session() {
    _budget.StopWaiting(this);
    _io.stop();
    _thread.join();
  }

  template <class F>
  void Post(F action) {
    asio::post(_io, std::move(action));
  }

  /// Charged to `unsent` by the caller, on its own thread, so that what waits on the way here counts too.
  void Send(std::string message) {
    if (_ended || _closeWanted || _sendFailed) {
      unsent -= ReceiveBudget::ChargeOf(message.size());
      return;
    }
    _outbox.push_back(std::move(message));
    if (unsent > kLongestUnsent) return FailSend(TooMuchUnsent());
    if (_open && _outbox.size() == 1) WriteNext();
  }

  static std::string TooMuchUnsent() {
    return "Messages wait unsent past " + std::to_string(kLongestUnsent) + " bytes: the peer reads no more";
  }

  void FailSendFromOutside(std::string failure) {
    if (!_ended && !_sendFailed) FailSend(std::move(failure));
  }

  std::atomic<size_t> unsent = 0;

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
    asio::async_connect(_socket.next_layer().next_layer(), endpoints, [this](error_code error, auto) {
      if (StillConnecting(error)) Handshake();
    });
  }

  void Handshake() {
    error_code ignored;
    _socket.next_layer().next_layer().set_option(Tcp::no_delay(true), ignored);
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
    if (!_budget.HasRoom()) return WaitForRoom();
    _socket.async_read(_inbox, [this](error_code error, size_t) {
      if (_ended || (error && _closeSent)) return;
      // A peer that has sent its close has closed, however roughly it then drops the line.
      if (const websocket::close_reason& close = _socket.reason();
          error && (close || error == websocket::error::closed)) {
        return End(Ending::ClosedByPeer, {close.reason.data(), close.reason.size()}, close.code);
      }
      if (error && !_sendFailure.empty()) return EndAsFailedSend();
      if (error) return End(Ending::ReceiveFailed, error.message());
      ReadHeld(_budget.limit() - std::min(_budget.held(), _budget.limit()));
      ReadNext();
    });
  }

  /// Takes the message just read, and then those held whole, each without a trip through the loop, while they fit in
  /// `room`; then hands them over together.
  void ReadHeld(size_t room) {
    size_t charge = 0;
    for (error_code error; !error;) {
      _socket.next_layer().scan().OnMessageRead();
      std::string data = TakeSpare();
      data.assign(static_cast<const char*>(_inbox.data().data()), _inbox.size());
      _inbox.clear();
      charge += ReceiveBudget::ChargeOf(data.size());
      _bunch.push_back({std::move(data), _socket.got_text()});
      if (charge >= room || _bunch.size() == kLongestBunch || !_socket.next_layer().scan().HoldsNext()) break;
      _socket.read(_inbox, error);
    }
    _budget.Take(charge);
    _listener.OnReceived(_bunch, _spares);
    _bunch.clear();
  }

  std::string TakeSpare() {
    while (!_spares.empty()) {
      std::string spare = std::move(_spares.back());
      _spares.pop_back();
      if (spare.capacity() <= kLargestSpare) return spare;
    }
    return {};
  }

  void WaitForRoom() {
    if (!std::exchange(_hasPaused, true)) _listener.OnReadingPaused();
    _waitingForRoom.emplace(_io.get_executor());
    const bool isWaiting = _budget.Wait(this, [this] {
      Post([this] {
        _waitingForRoom.reset();
        if (!_ended) ReadNext();
      });
    });
    if (isWaiting) return;
    _waitingForRoom.reset();
    ReadNext();
  }

  void WriteNext() {
    if (_outbox.empty()) {
      if (_closeWanted) SendClose();
      return;
    }
    _isWriting = true;
    _socket.async_write(asio::buffer(_outbox.front()), [this](error_code error, size_t) {
      _isWriting = false;
      unsent -= ReceiveBudget::ChargeOf(_outbox.front().size());
      _outbox.pop_front();
      if (_ended || _sendFailed) return;
      if (!error) error = _socket.next_layer().writeFailure();
      if (!error) return WriteNext();
      // A write is aborted when the reading side has met the end, which that side reports.
      if (error == asio::error::operation_aborted) return FailSend({});
      ReadToTheEnd(error.message());
    });
  }

  /// After a failed write the peer may still have sent messages and its close, as a server does when it drops a
  /// player with the reason why. Those are read up to the peer's end, or for a while at most, and the failure is
  /// reported after them, unless the peer's close has come, which then ends the connection.
  void ReadToTheEnd(std::string failure) {
    FailSend({});
    _sendFailure = std::move(failure);
    _deadline.expires_after(kCloseTimeout);
    _deadline.async_wait([this](error_code cancelled) {
      if (!cancelled) EndAsFailedSend();
    });
  }

  void EndAsFailedSend() {
    if (_ended) return;
    _listener.OnSendFailed(std::exchange(_sendFailure, {}));
    End(Ending::Abandoned);
  }

  /// Keeps only the message being written, if one is: it is the first of the outbox.
  void FailSend(std::string failure) {
    _sendFailed = true;
    const auto dropped = _outbox.begin() + (_isWriting ? 1 : 0);
    for (auto message = dropped; message != _outbox.end(); ++message)
      unsent -= ReceiveBudget::ChargeOf(message->size());
    _outbox.erase(dropped, _outbox.end());
    if (!failure.empty()) _listener.OnSendFailed(std::move(failure));
  }

  void SendClose() {
    _closeSent = true;
    _socket.async_close({websocket::close_code::normal, "Normal Closure"},
                        [this](error_code error) { End(error ? Ending::Abandoned : Ending::ClosedHere); });
  }

  void PingLater() {
    _pingTimer.expires_after(_keepAlive);
    _pingTimer.async_wait([this](error_code) {
      if (_ended || _closeWanted || _sendFailed) return;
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
    _budget.StopWaiting(this);
    _waitingForRoom.reset();
    _socket.next_layer().Cut();
    _deadline.cancel();
    _pingTimer.cancel();
    _listener.OnEnded(ending, status, std::move(text));
  }

  RealTimeHold _realTime;
  Listener& _listener;
  ReceiveBudget& _budget;
  const std::chrono::milliseconds _keepAlive;

  // Only the connection's thread touches what follows.
  asio::io_context _io{1};
  // A connection that waits for room has nothing under way, and must not let its thread end.
  std::optional<asio::executor_work_guard<Executor>> _waitingForRoom;
  std::optional<Lookup> _lookup;
  websocket::stream<TcpLink, false> _socket{_io};
  asio::steady_timer _deadline{_io};
  asio::steady_timer _pingTimer{_io};
  Address _address;
  boost::beast::flat_buffer _inbox;
  std::vector<Message> _bunch;
  std::vector<std::string> _spares;
  std::deque<std::string> _outbox;  // its first is being written
  bool _open = false;
  bool _isWriting = false;
  bool _closeWanted = false;
  bool _closeSent = false;
  bool _sendFailed = false;
  std::string _sendFailure;  // a failed write's, reported once the peer's end has been read
  bool _ended = false;
  bool _hasPaused = false;

  std::thread _thread;
};

WebSocketConnection::WebSocketConnection(std::string address, int keepAliveMilliseconds, Listener& listener,
                                         ReceiveBudget& budget)
    : _session(std::make_unique<Session>(address, keepAliveMilliseconds, listener, budget)) {}

WebSocketConnection::~WebSocketConnection() = default;

void WebSocketConnection::Send(std::string message) {
  _session->unsent += ReceiveBudget::ChargeOf(message.size());
  _session->Post([session = _session.get(), bytes = std::move(message)]() mutable { session->Send(std::move(bytes)); });
}

void WebSocketConnection::FailSend(std::string failure) {
  _session->Post([session = _session.get(), failure = std::move(failure)]() mutable {
    session->FailSendFromOutside(std::move(failure));
  });
}

size_t WebSocketConnection::unsent() const { return _session->unsent; }

void WebSocketConnection::Close() {
  _session->Post([session = _session.get()] { session->Close(); });
}

}  // namespace vostrel
