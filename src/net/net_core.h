#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include <concurrentqueue/blockingconcurrentqueue.h>

#include "core/pools/obj_pool.h"
#include "engine/base/delegate.h"
#include "engine/io/receive_budget.h"
#include "net/protocol.h"

namespace vostrel {

/// A request on its way out: a typed `msg`, or else the raw `buffer` of a script. It goes out on its own connection or
/// not at all.
struct SendMsgFrame final : IReusableObj {
  void OnReuse() override;

  uint64_t connection = 0;
  /// What it counts among the bytes that wait to be sent.
  size_t charge = 0;
  int tag = 0;
  int64_t session = 0;
  int from = 0;
  std::unique_ptr<SprotoMessage> msg;
  std::string buffer;
};

/// A message on its way in, or the opening or end of its connection, which travels in order with the messages.
/// `msgData` is packed until the receive thread has been through it.
struct RcvMsgFrame final : IReusableObj {
  enum class Kind : uint8_t { Message, Opened, Ended };

  void OnReuse() override;
  bool IsLuaMsg() const { return from == 0; }

  uint64_t connection = 0;
  Kind kind = Kind::Message;
  /// Of an end: the connect event that it raises, or 0 when this side ended the connection.
  int opCode = 0;
  int64_t session = 0;
  int tag = 0;
  int64_t from = 0;
  bool isResponse = false;
  std::unique_ptr<SprotoMessage> msg;
  std::string msgData;
};

/// Frames requests on a send thread and decodes messages on a receive thread, and matches responses to their sessions.
/// Its interface, hooks included, belongs to the main thread.
///
/// Received messages go between the threads in bunches: each side takes all that the other has queued. What they hold
/// until it is handed out counts against one budget, and the connection stops reading while that is spent.
///
/// Each message belongs to its connection. The opening and the end of a connection take the same road as its messages,
/// so the hand-out raises 5002, then the connection's messages, then its 5003 or 5004, and only then anything of the
/// next one. A request goes out only on the connection on which it was sent.
class NetCore {
 public:
  static constexpr size_t MAX_PACK_LEN = 65535;
  /// The longest that a received message may unpack to.
  static constexpr size_t kLongestUnpacked = size_t{16} << 20;
  /// The received bytes, packed or not, that may wait to be handed out.
  static constexpr size_t kLongestBacklog = size_t{16} << 20;
  /// What may wait to be sent, from the call to `Send` until the socket has written it (`ReceiveBudget::ChargeOf` each
  /// message). A send past it ends the connection as a failed one, before memory grows, and is refused with those
  /// after.
  static constexpr size_t kLongestUnsent = size_t{16} << 20;

  using RpcRspNtyHandler = Delegate<void(int64_t session, int tag, const SprotoMessage& message)>;
  using OnConnectEventHandler = Delegate<void(int opCode)>;

  RpcRspNtyHandler OnRspMessage;
  RpcRspNtyHandler OnReqMessage;
  /// The session's request was too long to send or its response could not be read, so no response will come.
  Delegate<void(int64_t session)> OnSessionLost;
  OnConnectEventHandler OnConnectEvent;

  /// From the hand-out of the connection's 5002 until it is found to be down or is ended here.
  bool isConnected() const { return _live != 0; }
  /// The connection begun last, which `OnEndedHere` would end; 0 before the first.
  uint64_t connection() const { return _connection; }
  /// The connection whose opening, message or end is being handed out.
  uint64_t handingOut() const { return _handingOutConnection; }
  /// This side has ended the connection, and what is left of it is not handed out.
  bool IsEndedHere(uint64_t connection) const { return std::ranges::find(_endedHere, connection) != _endedHere.end(); }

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
  /// What the socket holds of the messages given to it, and has not yet written.
  virtual size_t SocketUnsent() = 0;
  /// The socket sends nothing more, and reports a failed send, which ends the connection.
  virtual void FailSending(std::string failure) = 0;

  ReceiveBudget& receiveBudget() { return _receiveBudget; }

  /// A connection is being made; what the socket reports from now on is of it.
  void OnConnecting();
  void OnOpened();
  /// Takes the bytes, and leaves in their place an emptied string for reuse.
  void OnNewMessage(std::string& packed);
  /// The connection is down and nothing is sent any more. Its event is raised at the hand-out, after its messages.
  void OnEnded(int opCode);
  /// This side ends the connection begun last, also when it has been found to be down: nothing is sent any more, and
  /// nothing more of it is handed out or raised. False when it had been ended here, or its end handed out, already.
  bool OnEndedHere();

 private:
  /// Frames for another thread, and the semaphore on which that one sleeps.
  template <class Frame>
  struct Lane {
    moodycamel::ConcurrentQueue<Frame*> frames;
    moodycamel::LightweightSemaphore semaphore;
  };

  /// Received frames for another thread, which takes all that are there at once.
  struct Bunches {
    /// Moves them in. True when there were none before.
    bool Add(std::vector<RcvMsgFrame*>& frames);
    /// Appends them to `frames`.
    void TakeAll(std::vector<RcvMsgFrame*>& frames);

    std::mutex mutex;
    std::vector<RcvMsgFrame*> frames;
  };

  template <class Frame>
  void Serve(Lane<Frame>& lane, void (NetCore::*handle)(Frame*));
  void StopSending();
  void ServeReceived();
  RcvMsgFrame& QueueFrame(RcvMsgFrame::Kind kind);
  void QueueReceived();
  bool CheckConnected() const;
  bool HasRoomToSend(size_t charge);
  void DropUnsent();
  void QueueToSend(SendMsgFrame* frame);
  void SendFrame(SendMsgFrame* frame);
  bool _PackageMessage(const SendMsgFrame& frame);
  bool ReceiveFrame(RcvMsgFrame& frame);
  bool _DecodeRecvMsg(RcvMsgFrame& frame);
  Protocol::Decoder TakeSession(int64_t session, uint64_t connection);
  void HandOut(const RcvMsgFrame& frame);

  struct Session {
    Protocol::Decoder decoder;
    uint64_t connection = 0;
  };

  // The connection on which requests go out, or 0. It is written under `_sessionMutex`, which the send thread holds
  // from its check to the socket, so that a request never goes out on a later connection.
  std::atomic<uint64_t> _live = 0;
  // The main thread's: the connection of what the socket reports, the last on which sending stopped, and those ended
  // here whose frames are still on the way.
  uint64_t _connection = 0, _lastStopped = 0;
  // The main thread's: of the frame being handed out, of the last end queued, and of the last end handed out.
  uint64_t _handingOutConnection = 0, _lastEndQueued = 0, _lastEnd = 0;
  std::vector<uint64_t> _endedHere;
  std::atomic<bool> _isQuick = false;
  const Protocol& _protocol = Protocol::Instance();
  ReceiveBudget _receiveBudget{kLongestBacklog};

  Lane<SendMsgFrame> _unSendQueue;
  std::atomic<size_t> _unsent = 0;  // of the frames on the way to the socket
  Bunches _recvQueue;
  moodycamel::LightweightSemaphore _rcvSem;
  std::atomic<bool> _isRcvIdle = true;
  Bunches _rcvMsgQueue;
  // The main thread's: frames not yet given to the receive thread, those being handed out, and those handed out.
  std::vector<RcvMsgFrame*> _unqueued, _handingOut, _spareFrames;
  moodycamel::ConcurrentQueue<int64_t> _lostSessions;

  std::mutex _sessionMutex;
  std::unordered_map<int64_t, Session> _sessionDict;

  std::string _sendStream, _sendPack;  // the send thread's
  std::string _recvPack;               // the receive thread's

  std::thread _sendThread;
  std::thread _rcvThread;
};

}  // namespace vostrel
