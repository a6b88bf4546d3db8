/*
 * Carries what happens on a connection's own thread over to the main thread. `Link` receives the
 * connection's callbacks and queues them as events under `eventsMutex`; the late update pump takes
 * the whole queue and raises each event through the `Handle` overload for its type. `Open`
 * registers the pump, and `Shut`, run by the close event or at application quit, destroys the
 * socket and removes it. `socketMutex` guards the socket against senders on other threads. Message
 * strings and event storage circulate between the two sides for reuse.
 */
#include "net/web_socket.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <mutex>
#include <optional>
#include <variant>
#include <vector>

#include "core/log/log.h"
#include "core/settings/app_monitor.h"
#include "engine/base/scope_exit.h"
#include "engine/io/web_socket_connection.h"

namespace vostrel {
namespace {

using Ending = WebSocketConnection::Ending;

int autoId = 0;
// What a connection may hold unraised when its owner gives it no budget.
constexpr size_t kOwnBudget = size_t{64} << 20;

// A close by the server passes its status on, such as 1000, while the failures found here get the
// wrapper's own codes.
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
  explicit Link(ReceiveBudget* given) : budget(given ? *given : ownBudget.emplace(kOwnBudget)) {}

  std::string Line(std::string_view format, const auto&... args) const {
    return Format("[WebSocket_{0}] {1}", id, Format(format, args...));
  }

  // `connected` is set before `connecting` is cleared, so that `isOpen` never sees both false in
  // between.
  void OnOpened() override {
    connected = true;
    connecting = false;
    Queue(OpenEventArgs{});
  }

  void OnReceived(std::vector<WebSocketConnection::Message>& messages, std::vector<std::string>& spares) override {
    const std::scoped_lock lock(eventsMutex);
    for (auto& [data, isText] : messages) {
      unsentEvents.emplace_back(
          MsgEventArgs{isText ? WebSocketMsgType::Text : WebSocketMsgType::Binary, std::move(data)});
    }
    spares.insert(spares.end(), std::make_move_iterator(handedBack.begin()), std::make_move_iterator(handedBack.end()));
    handedBack.clear();
  }

  void OnReadingPaused() override {
    Logger::Info(Line("Received messages wait unhandled past {0} bytes: reading stops until half of them are handled",
                      budget.limit()));
  }

  void OnSendFailed(std::string failure) override { Queue(ErrorEventArgs{"Send Exception", std::move(failure)}); }

  // This only queues the close. The flags stay set, and `isOpen` stays true, until the main thread
  // handles the event and calls `Shut`.
  void OnEnded(Ending ending, int status, std::string text) override {
    if (ending == Ending::ReceiveFailed) {
      Logger::Err(Line("Socket receive error：message = {0} closed = {1}", text, false));
    }
    Queue(CloseEventFor(ending, status, std::move(text)));
  }

  void Queue(Event event) {
    const std::scoped_lock lock(eventsMutex);
    unsentEvents.push_back(std::move(event));
  }

  const int id = ++autoId;
  std::atomic<bool> connecting = false;
  std::atomic<bool> connected = false;
  // Declared before `budget`, whose initialiser may fill it; in the other order, its own
  // initialisation would come after that and empty it again.
  std::optional<ReceiveBudget> ownBudget;
  ReceiveBudget& budget;
  std::mutex eventsMutex;
  std::vector<Event> unsentEvents;
  std::vector<std::string> handedBack;  // emptied message strings, for the connection to fill again
  std::mutex socketMutex;
  std::optional<WebSocketConnection> socket;  // last, so that its thread is joined before the rest goes
};

WebSocket::WebSocket(std::string address, ReceiveBudget* budget)
    : _address(std::move(address)), _link(std::make_unique<Link>(budget)) {}
WebSocket::~WebSocket() = default;

bool WebSocket::isOpen() const { return _link->connecting || _link->connected; }

void WebSocket::Open(int keepAlive) {
  if (isOpen()) {
    Logger::Info(_link->Line("Socket opened: connecting = {0}, connected = {1}", _link->connecting.load(),
                             _link->connected.load()));
    return;
  }
  _keepAlive = keepAlive;
  // The pump holds a shared pointer to this socket, which keeps it alive until `Shut` removes the
  // pump.
  _pump = [self = shared_from_this()] { self->_HandlerEvents(); };
  AppMonitor::OnLateUpdateEvent().Add(_pump);
  AppMonitor::OnAppQuit().Add({this, &WebSocket::Shut});

  Logger::Info(_link->Line("Connect Begin ..."));
  // Set before the connection exists, because its thread may call `OnOpened` at once; set
  // afterwards, it could stay true on an open connection.
  _link->connecting = true;
  const std::scoped_lock lock(_link->socketMutex);
  _link->socket.emplace(_address, keepAlive, *_link, _link->budget);
}

// It takes no `socketMutex`, so call it on the thread that runs `Open` and `Shut`. `_closing` is
// not reset, so one object accepts one close.
bool WebSocket::Close() {
  if (_closing || !isOpen()) return false;
  _closing = true;
  _link->socket->Close();
  return true;
}

void WebSocket::Send(std::string_view data) {
  // `Shut` may destroy the socket on the main thread meanwhile; the lock keeps it in place for the
  // length of the call.
  const std::scoped_lock lock(_link->socketMutex);
  if (_link->socket) _link->socket->Send(std::string(data));
}

size_t WebSocket::unsent() const {
  const std::scoped_lock lock(_link->socketMutex);
  return _link->socket ? _link->socket->unsent() : 0;
}

void WebSocket::FailSend(std::string failure) {
  const std::scoped_lock lock(_link->socketMutex);
  if (_link->socket) _link->socket->FailSend(std::move(failure));
}

// Only what is there already, so that a server which never pauses cannot hold the frame up.
void WebSocket::_HandlerEvents() {
  // A close event removes the pump, and with it possibly the last other owner, while this method
  // is still running.
  const auto self = shared_from_this();
  std::vector<Event> events = std::move(_emptied);
  {
    const std::scoped_lock lock(_link->eventsMutex);
    // The swap leaves last pump's emptied storage for new events. Handlers then run without the
    // lock, so the connection can go on queueing.
    std::swap(events, _link->unsentEvents);
    std::move(_spares.begin(), _spares.end(), std::back_inserter(_link->handedBack));
  }
  _spares.clear();
  // A handler that throws leaves the events after its own for the next pump.
  size_t handled = 0;
  // `handled` is advanced before the handler runs, so the event that throws is not raised again:
  // if the third of five throws, `handled` is 3 and the last two go back.
  const ScopeExit keepTheRest([&] {
    if (handled < events.size()) {
      const std::scoped_lock lock(_link->eventsMutex);
      // They go in front of whatever was queued during this pump, which keeps the order of
      // arrival.
      _link->unsentEvents.insert(_link->unsentEvents.begin(), std::make_move_iterator(events.begin() + handled),
                                 std::make_move_iterator(events.end()));
    }
    events.clear();
    _emptied = std::move(events);
    // Only messages that reached `Handle` are given back; those returned to the queue stay
    // charged.
    _link->budget.Give(std::exchange(_raisedCharge, 0));
  });
  while (handled < events.size()) std::visit([this](auto& args) { Handle(args); }, events[handled++]);
}

void WebSocket::Handle(OpenEventArgs&) {
  Logger::Info(_link->Line("On Socket Open：keepAlive = {0}", _keepAlive));
  // Called through a copy, since the handler may replace `_handlers` with `Subscribe` or
  // `Unsubscribe` while it runs. The other events do the same.
  Action(_handlers.OnOpen)();
}

void WebSocket::Handle(MsgEventArgs& event) {
  // Measured before the handler runs, because the handler may move the data out and leave a
  // different size.
  _raisedCharge += ReceiveBudget::ChargeOf(event.data.size());
  const ScopeExit keepRoom([&] {
    // What the subscriber left, emptied, is room for later messages.
    if (event.data.capacity() <= std::string().capacity()) return;
    event.data.clear();
    _spares.push_back(std::move(event.data));
  });
  Delegate(_handlers.OnMessage)(event);
}

void WebSocket::Handle(CloseEventArgs& event) {
  Logger::Info(
      _link->Line("OnClose: code = {0}, reason = {1} \n message = {2}", event.code, event.reason, event.message));
  // Comes before the handler, so that `isOpen` is already false when `OnClosed` is raised.
  Shut();
  Delegate(_handlers.OnClosed)(event);
}

// An error does not end the connection here; `Shut` waits for a close event or application quit.
void WebSocket::Handle(ErrorEventArgs& event) {
  Logger::Info(_link->Line("OnError: reason = {0} \n message = {1}", event.reason, event.message));
  Delegate(_handlers.OnError)(event);
}

void WebSocket::Shut() {
  // At application quit no pump is running to hold the object, so removing `_pump` below could
  // otherwise destroy it midway.
  const auto self = shared_from_this();
  {
    const std::scoped_lock lock(_link->socketMutex);
    // This joins the connection's thread with `socketMutex` held, so no `Link` callback may take
    // that mutex, or the two would wait for each other.
    _link->socket.reset();
  }
  // Cleared only after the join, so a late `OnOpened` cannot set `connected` again.
  _link->connecting = _link->connected = false;
  AppMonitor::OnAppQuit().Remove({this, &WebSocket::Shut});
  AppMonitor::OnLateUpdateEvent().Remove(std::exchange(_pump, nullptr));
}

}  // namespace vostrel
