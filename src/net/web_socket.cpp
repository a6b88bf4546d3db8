#include "net/web_socket.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <variant>

#include <concurrentqueue/concurrentqueue.h>

#include "core/app_monitor.h"
#include "core/log.h"
#include "engine/io/web_socket_connection.h"

namespace vostrel {
namespace {

using Event = std::variant<OpenEventArgs, MsgEventArgs, CloseEventArgs, ErrorEventArgs>;
using Ending = WebSocketConnection::Ending;

int autoId = 0;

CloseEventArgs CloseEventFor(Ending ending, int status, std::string text) {
  switch (ending) {
    case Ending::ConnectFailed:
      return {CloseEventArgs::kConnectFailed, " Connect Exception", std::move(text)};
    case Ending::ReceiveFailed:
      return {CloseEventArgs::kReceiveFailed, "Receive Exception", std::move(text)};
    case Ending::ClosedByPeer:
      return {status, "Receive:WebSocketMessageType.Close", std::move(text)};
    case Ending::ClosedHere:
      return {CloseEventArgs::kClosedHere, "Send：WebSocketMessageType.Close", "Send Close Socket ..."};
    default:
      return {0, "Socket Closed", ""};
  }
}

}  // namespace

/// The side that other threads touch: the connection's, which fills the queue, and the client's send thread.
struct WebSocket::Link final : WebSocketConnection::Listener {
  std::string Line(std::string_view format, const auto&... args) const {
    return Format("[WebSocket_{0}] {1}", id, Format(format, args...));
  }

  void OnOpened() override {
    connected = true;
    connecting = false;
    unsentEvents.enqueue(OpenEventArgs{});
  }

  void OnReceived(std::string message, bool isText) override {
    unsentEvents.enqueue(MsgEventArgs{isText ? WebSocketMsgType::Text : WebSocketMsgType::Binary, std::move(message)});
  }

  void OnSendFailed(std::string failure) override {
    unsentEvents.enqueue(ErrorEventArgs{"Send Exception", std::move(failure)});
  }

  void OnEnded(Ending ending, int status, std::string text) override {
    if (ending == Ending::ReceiveFailed) {
      Logger::Err(Line("Socket receive error：message = {0} closed = {1}", text, false));
    }
    unsentEvents.enqueue(CloseEventFor(ending, status, std::move(text)));
  }

  const int id = ++autoId;
  std::atomic<bool> connecting = false;
  std::atomic<bool> connected = false;
  moodycamel::ConcurrentQueue<Event> unsentEvents;
  std::mutex socketMutex;
  std::optional<WebSocketConnection> socket;  // last, so that its thread is joined before the rest goes
};

WebSocket::WebSocket(std::string address) : _address(std::move(address)), _link(std::make_unique<Link>()) {}
WebSocket::~WebSocket() = default;

bool WebSocket::isOpen() const { return _link->connecting || _link->connected; }

void WebSocket::Open(int keepAlive) {
  if (isOpen()) {
    Logger::Info(_link->Line("Socket opened: connecting = {0}, connected = {1}", _link->connecting.load(),
                             _link->connected.load()));
    return;
  }
  _keepAlive = keepAlive;
  _pump = [self = shared_from_this()] { self->_HandlerEvents(); };
  AppMonitor::OnLateUpdateEvent().Add(_pump);
  AppMonitor::OnAppQuit().Add({this, &WebSocket::Shut});

  Logger::Info(_link->Line("Connect Begin ..."));
  _link->connecting = true;
  const std::scoped_lock lock(_link->socketMutex);
  _link->socket.emplace(_address, keepAlive, *_link);
}

bool WebSocket::Close() {
  if (_closing || !isOpen()) return false;
  _closing = true;
  _link->socket->Close();
  return true;
}

void WebSocket::Send(std::string_view data) {
  const std::scoped_lock lock(_link->socketMutex);
  if (_link->socket) _link->socket->Send(std::string(data));
}

// Only what is there already, so that a server which never pauses cannot hold the frame up.
void WebSocket::_HandlerEvents() {
  Event event;
  for (size_t left = _link->unsentEvents.size_approx(); left > 0 && _link->unsentEvents.try_dequeue(event); --left) {
    std::visit([this](auto& args) { Handle(args); }, event);
  }
}

void WebSocket::Handle(OpenEventArgs&) {
  Logger::Info(_link->Line("On Socket Open：keepAlive = {0}", _keepAlive));
  Action(_handlers.OnOpen)();
}

void WebSocket::Handle(MsgEventArgs& event) { Delegate(_handlers.OnMessage)(event); }

void WebSocket::Handle(CloseEventArgs& event) {
  Logger::Info(
      _link->Line("OnClose: code = {0}, reason = {1} \n message = {2}", event.code, event.reason, event.message));
  Shut();
  Delegate(_handlers.OnClosed)(event);
}

void WebSocket::Handle(ErrorEventArgs& event) {
  Logger::Info(_link->Line("OnError: reason = {0} \n message = {1}", event.reason, event.message));
  Delegate(_handlers.OnError)(event);
}

void WebSocket::Shut() {
  const auto self = shared_from_this();
  {
    const std::scoped_lock lock(_link->socketMutex);
    _link->socket.reset();
  }
  _link->connecting = _link->connected = false;
  AppMonitor::OnAppQuit().Remove({this, &WebSocket::Shut});
  AppMonitor::OnLateUpdateEvent().Remove(std::exchange(_pump, nullptr));
}

}  // namespace vostrel
