/*
 * Runs one WebSocket at a time for the core. The socket's callbacks feed openings, messages and
 * ends into the core, whose outgoing messages come back through SendBuffer. Both Disconnect and an
 * end reported by the socket lead to DropSocket, after which Connect can start anew.
 */
#include "net/net_client.h"

#include <system_error>

#include "core/log/log.h"
#include "events/event_id.h"
#include "net/web_socket.h"

namespace vostrel {

bool NetClient::Connect(std::string_view host, int port, int keepAlive) {
  if (_webSocket) {
    Log::Err<NetClient>("Failed connect to {0}:{1}, connect repeat...", host, port);
    return false;
  }
  // Gives the connection its number before the socket can report anything, since frames are
  // stamped with it.
  OnConnecting();
  auto socket = std::make_shared<WebSocket>(Format("ws://{0}:{1}", host, port), &receiveBudget());
  socket->Subscribe({
      .OnOpen = [this] { OnOpened(); },
      .OnMessage = [this](MsgEventArgs& message) { OnNewMessage(message.data); },
      .OnClosed = [this](const CloseEventArgs&) { OnSocketEnded(EventId::CS_NET_CLOSED); },
      .OnError = [this](const ErrorEventArgs&) { OnSocketEnded(EventId::CS_NET_CONNECT_ERROR); },
  });
  socket->Open(keepAlive);
  const std::scoped_lock lock(_socketMutex);
  _webSocket = std::move(socket);
  return true;
}

bool NetClient::Disconnect() {
  if (!OnEndedHere()) return false;
  // The socket is already gone when the connection went down by itself and its end has not been
  // handed out yet.
  if (_webSocket) DropSocket();
  return true;
}

void NetClient::OnSocketEnded(int opCode) {
  OnEnded(opCode);
  DropSocket();
}

void NetClient::DropSocket() {
  // Comes before Close, so that closing does not report an end a second time.
  _webSocket->Unsubscribe();
  try {
    _webSocket->Close();
  } catch (const std::system_error& failure) {
    Log::Err<NetClient>("Disconnect SocketException: erroCode:{0}:{1} Message:{2}", failure.code().value(),
                        failure.code().message(), failure.what());
  } catch (const std::exception& failure) {
    Log::Err<NetClient>("Disconnect Exception: Message:{0}", failure.what());
  }
  // Taken only for the reset, so the lock is not held while the socket closes.
  const std::scoped_lock lock(_socketMutex);
  _webSocket.reset();
}

void NetClient::SendBuffer(std::string_view message) {
  // The core calls this with `_sessionMutex` held, so the order is that mutex first, then this
  // one; taking them the other way round could deadlock.
  const std::scoped_lock lock(_socketMutex);
  if (_webSocket) _webSocket->Send(message);
}

size_t NetClient::SocketUnsent() {
  const std::scoped_lock lock(_socketMutex);
  return _webSocket ? _webSocket->unsent() : 0;
}

void NetClient::FailSending(std::string failure) {
  const std::scoped_lock lock(_socketMutex);
  if (_webSocket) _webSocket->FailSend(std::move(failure));
}

}  // namespace vostrel
