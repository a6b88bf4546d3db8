#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include <concurrentqueue/blockingconcurrentqueue.h>

#include "core/obj_pool.h"
#include "engine/base/delegate.h"
#include "net/protocol.h"

namespace vostrel {

/// A request on its way out: a typed `msg`, or else the raw `buffer` of a script.
struct SendMsgFrame final : IReusableObj {
  void OnReuse() override;

  int tag = 0;
  int64_t session = 0;
  int from = 0;
  std::unique_ptr<SprotoMessage> msg;
  std::string buffer;
};

/// A message on its way in. `msgData` is packed until the receive thread has been through it.
struct RcvMsgFrame final : IReusableObj {
  void OnReuse() override;
  bool IsLuaMsg() const { return from == 0; }

  int64_t session = 0;
  int tag = 0;
  int64_t from = 0;
  bool isResponse = false;
  std::unique_ptr<SprotoMessage> msg;
  std::string msgData;
};

/// Frames requests on a send thread and decodes messages on a receive thread, and matches responses to their sessions.
/// Its interface, hooks included, belongs to the main thread.
class NetCore {
 public:
  static constexpr size_t MAX_PACK_LEN = 65535;

  using RpcRspNtyHandler = Delegate<void(int64_t session, int tag, const SprotoMessage& message)>;
  using OnConnectEventHandler = Delegate<void(int opCode)>;

  RpcRspNtyHandler OnRspMessage;
  RpcRspNtyHandler OnReqMessage;
  /// The session's request was too long to send or its response could not be read, so no response will come.
  Delegate<void(int64_t session)> OnSessionLost;
  OnConnectEventHandler OnConnectEvent;

  bool isConnected() const { return _isConnected; }

  /// The bytes go out as they are, behind their tag.
  void Send(std::string_view buff);
  /// A session of 0 awaits no response. False when it is refused.
  bool Send(int tag, std::unique_ptr<SprotoMessage> msg, int64_t session);

  /// Hands out what has been received so far. An exception from a hook leaves the rest for the next call.
  void Dispatch();

  /// Ends both threads for good. A derived class calls it before it is destroyed.
  void Quit();

 protected:
  NetCore();
  ~NetCore() = default;

  /// Called on the send thread with a whole wire message.
  virtual void SendBuffer(std::string_view message) = 0;

  void OnOpened();
  void OnNewMessage(std::string packed);
  /// After the connection is down: drops the unsent frames and raises the event.
  void OnEnded(int opCode);
  /// Responses to what was sent can no longer come.
  void MarkDisconnected();

 private:
  /// Frames for another thread, and the semaphore on which that one sleeps.
  template <class Frame>
  struct Lane {
    moodycamel::ConcurrentQueue<Frame*> frames;
    moodycamel::LightweightSemaphore semaphore;
  };

  template <class Frame>
  void Serve(Lane<Frame>& lane, void (NetCore::*handle)(Frame*));
  bool CheckConnected() const;
  void QueueToSend(SendMsgFrame* frame);
  void SendFrame(SendMsgFrame* frame);
  bool _PackageMessage(const SendMsgFrame& frame);
  void ReceiveFrame(RcvMsgFrame* frame);
  bool _DecodeRecvMsg(RcvMsgFrame& frame);
  Protocol::Decoder TakeSession(int64_t session);

  std::atomic<bool> _isConnected = false;
  std::atomic<bool> _isQuick = false;
  const Protocol& _protocol = Protocol::Instance();

  Lane<SendMsgFrame> _unSendQueue;
  Lane<RcvMsgFrame> _recvQueue;
  moodycamel::ConcurrentQueue<RcvMsgFrame*> _rcvMsgQueue;
  moodycamel::ConcurrentQueue<int64_t> _lostSessions;

  std::mutex _sessionMutex;
  std::unordered_map<int64_t, Protocol::Decoder> _sessionDict;

  std::string _sendStream, _sendPack;  // the send thread's
  std::string _recvPack;               // the receive thread's

  std::thread _sendThread;
  std::thread _rcvThread;
};

}  // namespace vostrel
