#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/base/delegate.h"
#include "engine/io/receive_budget.h"

namespace vostrel {

enum class WebSocketMsgType { Text = 1, Binary };

struct OpenEventArgs {};

struct CloseEventArgs {
  /// The wrapper's own codes. A close by the server carries the server's status.
  static constexpr int kConnectFailed = 1016, kReceiveFailed = 1017, kClosedHere = 1018;

  int code = 0;
  std::string reason;
  std::string message;
};

struct ErrorEventArgs {
  std::string reason;
  std::string message;
};

struct MsgEventArgs {
  WebSocketMsgType msgType = WebSocketMsgType::Binary;
  std::string data;
};

/// One attempt at a connection. All that happens on it waits as events until the application monitor's late update
/// raises them on the main thread. Once opened it keeps itself alive until its close has been handled, so an owner can
/// call `Close` and let go. Hold it by `shared_ptr`.
///
/// Received messages count against a budget until they have been raised, and reading stops while it is spent. A
/// subscriber that keeps one counts it against the same budget itself (`ReceiveBudget::ChargeOf` its size) until it
/// is done with it.
class WebSocket : public std::enable_shared_from_this<WebSocket> {
 public:
  /// The budget must outlive this. Without one, it has one of its own.
  explicit WebSocket(std::string address, ReceiveBudget* budget = nullptr);
  ~WebSocket();

  const std::string& address() const { return _address; }
  /// Connecting or connected.
  bool isOpen() const;

  void Open(int keepAlive);
  /// Asks for a normal close, or aborts the connect. False when it is not open or has been asked before.
  bool Close();
  /// Any thread may call these. After a close the data is dropped.
  void Send(std::string_view data);
  /// What waits to be sent, from the call to `Send` on (`ReceiveBudget::ChargeOf` each message).
  size_t unsent() const;
  /// Sends nothing more, and raises the failure as an error, unless the connection has ended or failed already.
  void FailSend(std::string failure);

  struct Handlers {
    Action OnOpen;
    /// It may take the data.
    Delegate<void(MsgEventArgs&)> OnMessage;
    Delegate<void(const CloseEventArgs&)> OnClosed;
    Delegate<void(const ErrorEventArgs&)> OnError;
  };
  void Subscribe(Handlers handlers) { _handlers = std::move(handlers); }
  void Unsubscribe() { _handlers = {}; }

 private:
  struct Link;

  void _HandlerEvents();
  void Handle(OpenEventArgs& event);
  void Handle(MsgEventArgs& event);
  void Handle(CloseEventArgs& event);
  void Handle(ErrorEventArgs& event);
  void Shut();

  using Event = std::variant<OpenEventArgs, MsgEventArgs, CloseEventArgs, ErrorEventArgs>;

  std::string _address;
  int _keepAlive = 0;
  std::vector<Event> _emptied;       // the last pump's, for its room
  size_t _raisedCharge = 0;          // of the messages that this pump has raised
  std::vector<std::string> _spares;  // emptied message strings, handed back at the next pump
  bool _closing = false;
  Handlers _handlers;
  Action _pump;
  std::unique_ptr<Link> _link;
};

}  // namespace vostrel
