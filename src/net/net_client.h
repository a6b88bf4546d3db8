#pragma once

#include <memory>
#include <mutex>
#include <string_view>

#include "net/net_core.h"

namespace vostrel {

class WebSocket;

/// The client core on a WebSocket. It goes from idle to connecting, to connected, and back to idle.
class NetClient final : public NetCore {
 public:
  ~NetClient() { Quit(); }

  bool isConnecting() const { return _webSocket && !isConnected(); }

  /// False, with an error line, unless it is idle. The connection is made in the background.
  bool Connect(std::string_view host, int port, int keepAlive);
  /// Closes normally, and nothing more of the connection is handed out or raised, also when it has been found to be
  /// down and its end is on the way. False when it was idle.
  bool Disconnect();

 private:
  void SendBuffer(std::string_view message) override;
  size_t SocketUnsent() override;
  void FailSending(std::string failure) override;
  void OnSocketEnded(int opCode);
  void DropSocket();

  /// Held to change `_webSocket`, and by the send thread to use it.
  std::mutex _socketMutex;
  std::shared_ptr<WebSocket> _webSocket;
};

}  // namespace vostrel
