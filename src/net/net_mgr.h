#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/names.h"
#include "engine/base/signal.h"
#include "net/protocol.h"

namespace vostrel {

/// The one connection to the game server. Everything here is called, and calls back, on the main thread.
class NetMgr {
 public:
  template <class T>
  using RpcRspHandler = Delegate<void(const typename T::response&)>;
  template <class T>
  using RpcReqHandler = Delegate<void(const typename T::request&)>;
  using DisconnectHandler = Delegate<void(int opCode)>;

  /// Native listeners hear before the scripts' functions do, and those before the event is raised. They hear of the
  /// end only of a connection that they heard open.
  static Signal<>& OnConnected();
  static Signal<>& OnDisconnected();

  /// False, with the earlier functions kept, while connecting or connected. `keepAlive` is in milliseconds.
  static bool Start(std::string_view host, int port, int keepAlive, Action onConnected,
                    DisconnectHandler onDisconnected);
  static void SetConnectHandlers(Action onConnected, DisconnectHandler onDisconnected);
  /// Only the native listeners hear of it, and nothing more of the connection is raised, also from inside one of its
  /// handlers. The server is sent status 1000, whatever the code.
  static void Disconnect(int errorCode);
  /// False, and starts no thread, before anything else has used the connection.
  static bool IsConnected();
  /// Milliseconds; it is not measured.
  static int GetLatency() { return 50; }

  /// A message that a script has built.
  static void Send(std::string_view buff);

  /// `T` is a protocol of the `Protocol` table. The handler is called once with the response, or dropped uncalled when
  /// the request is refused or too long or the connection ends first.
  template <class T>
  static void Send(typename T::request rpcReq, RpcRspHandler<T> rpcRspHandler = nullptr) {
    SendRequest(T::kTag, std::make_unique<typename T::request>(std::move(rpcReq)), Untyped(std::move(rpcRspHandler)));
  }

  /// For requests that the server sends; a second handler for one protocol is refused. Gives the tag.
  template <class T>
  static int RegisterMsg(RpcReqHandler<T> rpcReqHandler) {
    _AddMsgHandler(T::kTag, TypeName<T>(), Untyped(std::move(rpcReqHandler)));
    return T::kTag;
  }
  template <class T>
  static bool UnRegisterMsg() {
    return UnRegisterMsg(T::kTag);
  }
  static bool UnRegisterMsg(int tag);

  /// Once a frame: hands out the received messages.
  static void Update();
  /// Ends the client's threads. The socket is left as it is.
  static void Quit();

  /// A POST that blocks. See `HttpReqHelper`.
  static std::string HttpReq(const std::string& url);

  using MessageHandler = Delegate<void(const SprotoMessage&)>;

 private:
  template <class Message>
  static MessageHandler Untyped(Delegate<void(const Message&)> handler) {
    if (!handler) return nullptr;
    return [handler](const SprotoMessage& message) { handler(static_cast<const Message&>(message)); };
  }

  static void SendRequest(int tag, std::unique_ptr<SprotoMessage> request, MessageHandler onResponse);
  static void _AddMsgHandler(int tag, std::string_view typeName, MessageHandler handler);
};

}  // namespace vostrel
