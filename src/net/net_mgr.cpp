#include "net/net_mgr.h"

#include <cstdlib>
#include <unordered_map>

#include "core/entity/id_utility.h"
#include "core/log/log.h"
#include "events/event_id.h"
#include "events/event_mgr.h"
#include "net/http_req_helper.h"
#include "net/net_client.h"

namespace vostrel {
namespace {

/// Set once the service is built, so that a question about the connection need not build it and its threads.
bool isServiceBuilt = false;

struct NetService {
  NetService() {
    isServiceBuilt = true;
    client.OnRspMessage = {this, &NetService::_OnReceiveRspMsg};
    client.OnReqMessage = {this, &NetService::_OnReceiveReqMsg};
    client.OnConnectEvent = {this, &NetService::_OnConnectEvent};
    client.OnSessionLost = [this](int64_t session) { rpcRspHandlerDict.erase(session); };
    // A program that never runs to its quit must still not exit under the client's threads.
    std::atexit(&NetMgr::Quit);
  }

  void _OnReceiveRspMsg(int64_t session, int, const SprotoMessage& rpcRsp) {
    if (const auto entry = rpcRspHandlerDict.extract(session)) entry.mapped()(rpcRsp);
  }

  void _OnReceiveReqMsg(int64_t, int tag, const SprotoMessage& rpcReq) {
    const auto entry = rpcReqHandlerDict.find(tag);
    if (entry != rpcReqHandlerDict.end()) Delegate(entry->second)(rpcReq);
  }

  // A listener or function that ends the connection here leaves the rest of its opening unraised.
  void _OnConnectEvent(int opCode) {
    const uint64_t connection = client.handingOut();
    if (opCode == EventId::CS_NET_CONNECTED) {
      up = connection;
      connected();
      if (client.IsEndedHere(connection)) return;
      Action{scriptOnConnected}();
      if (client.IsEndedHere(connection)) return;
    } else {
      OnConnectionGone(connection);
      NetMgr::DisconnectHandler{scriptOnDisconnected}(opCode);
    }
    EventMgr::Notify(opCode);
  }

  // Native listeners hear of the end only of a connection that they heard open.
  void OnConnectionGone(uint64_t connection) {
    rpcRspHandlerDict.clear();
    if (up != connection) return;
    up = 0;
    disconnected();
  }

  NetClient client;
  uint64_t up = 0;  // the connection that native listeners heard open, until they hear of its end
  Signal<> connected;
  Signal<> disconnected;
  Action scriptOnConnected;
  NetMgr::DisconnectHandler scriptOnDisconnected;
  std::unordered_map<int64_t, NetMgr::MessageHandler> rpcRspHandlerDict;
  std::unordered_map<int, NetMgr::MessageHandler> rpcReqHandlerDict;
};

NetService& Service() { return Immortal<NetService>(); }

}  // namespace

Signal<>& NetMgr::OnConnected() { return Service().connected; }
Signal<>& NetMgr::OnDisconnected() { return Service().disconnected; }

bool NetMgr::Start(std::string_view host, int port, int keepAlive, Action onConnected,
                   DisconnectHandler onDisconnected) {
  if (!Service().client.Connect(host, port, keepAlive)) return false;
  Log::Dbg<NetMgr>("Start host={0}, port={1}", host, port);
  SetConnectHandlers(std::move(onConnected), std::move(onDisconnected));
  return true;
}

void NetMgr::SetConnectHandlers(Action onConnected, DisconnectHandler onDisconnected) {
  Service().scriptOnConnected = std::move(onConnected);
  Service().scriptOnDisconnected = std::move(onDisconnected);
}

void NetMgr::Disconnect(int /*errorCode*/) {
  const uint64_t connection = Service().client.connection();
  if (Service().client.Disconnect()) Service().OnConnectionGone(connection);
}

bool NetMgr::IsConnected() { return isServiceBuilt && Service().client.isConnected(); }

void NetMgr::Send(std::string_view buff) { Service().client.Send(buff); }

void NetMgr::SendRequest(int tag, std::unique_ptr<SprotoMessage> request, MessageHandler onResponse) {
  const int64_t session = onResponse ? IdUtility::GetUniqueId() : 0;
  if (Service().client.Send(tag, std::move(request), session) && onResponse) {
    Service().rpcRspHandlerDict[session] = std::move(onResponse);
  }
}

void NetMgr::_AddMsgHandler(int tag, std::string_view typeName, MessageHandler handler) {
  if (!Service().rpcReqHandlerDict.try_emplace(tag, std::move(handler)).second) {
    Log::Err("net msg type：<{0}> tag:{1} register repeat!", typeName, tag);
  }
}

bool NetMgr::UnRegisterMsg(int tag) { return Service().rpcReqHandlerDict.erase(tag) > 0; }

// Also while not connected, since the end of a connection is handed out after its last messages.
void NetMgr::Update() {
  if (isServiceBuilt) Service().client.Dispatch();
}

void NetMgr::Quit() { Service().client.Quit(); }

std::string NetMgr::HttpReq(const std::string& url) { return HttpReqHelper::Request(url); }

}  // namespace vostrel
