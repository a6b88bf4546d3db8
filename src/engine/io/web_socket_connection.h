#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/io/receive_budget.h"

namespace vostrel {

/// One client connection to a "ws://host:port[/path]" address, run by a thread of its own that sleeps while nothing
/// happens. Destroying it cuts the connection and joins the thread.
class WebSocketConnection {
 public:
  /// A longer message fails the receive, and the peer is told so with status 1009.
  static constexpr size_t kLongestMessage = size_t{16} << 20;
  /// What may wait to be sent (`ReceiveBudget::ChargeOf` each message). A peer that has let more pile up is taken to
  /// read no more, and the send fails.
  static constexpr size_t kLongestUnsent = size_t{16} << 20;
  /// How long a peer has to finish a closing handshake, whichever side began it.
  static constexpr int kCloseSeconds = 3;

  struct Message {
    std::string data;
    bool isText = false;
  };

  enum class Ending {
    ConnectFailed,
    ReceiveFailed,
    ClosedByPeer,
    /// By `Close`, also before the connection had opened.
    ClosedHere,
    /// By `Close`, but the peer did not take part.
    Abandoned,
  };

  /// Called on the connection's thread. `OnEnded` comes once, and last.
  class Listener {
   public:
    virtual void OnOpened() = 0;
    /// Takes the messages, which come in order, as many as were there at once. It may put emptied strings in `spares`,
    /// whose room the next messages reuse.
    virtual void OnReceived(std::vector<Message>& messages, std::vector<std::string>& spares) = 0;
    /// Reading has stopped for the first time, because the budget is spent. It goes on once half of it is free.
    virtual void OnReadingPaused() = 0;
    /// Nothing more is sent afterwards, and what waited to be sent is dropped.
    virtual void OnSendFailed(std::string failure) = 0;
    /// `text` is the failure, or the peer's description beside its `status`.
    virtual void OnEnded(Ending ending, int status, std::string text) = 0;

   protected:
    ~Listener() = default;
  };

  /// Begins to connect. An open connection is pinged every `keepAliveMilliseconds`, if that is above 0. Each message
  /// is charged to `budget` before the listener has it (`ReceiveBudget::ChargeOf` its size), and whoever consumes it
  /// gives that back. Both must outlive this.
  WebSocketConnection(std::string address, int keepAliveMilliseconds, Listener& listener, ReceiveBudget& budget);
  ~WebSocketConnection();

  /// These return at once, and any thread may call them. A message goes out as a binary one.
  void Send(std::string message);
  /// Closes with status 1000 after the messages given so far, or gives up a connect.
  void Close();
  /// Sends nothing more, and reports the failure, unless the connection has ended or failed to send already.
  void FailSend(std::string failure);

  /// What waits to be sent, from the call to `Send` until the message has been written or dropped
  /// (`ReceiveBudget::ChargeOf` each).
  size_t unsent() const;

 private:
  class Session;
  std::unique_ptr<Session> _session;
};

}  // namespace vostrel
