/*
 * Moves messages between the main thread and a socket by way of two worker threads. Sent frames
 * are queued for the send thread, which encodes, packs and tags them; received frames go to the
 * receive thread for decoding and return to the main thread, where Dispatch raises them. Openings
 * and ends pass through the same queues as messages, which keeps their order. Frames and sessions
 * carry the number of their connection, and `_live`, changed under `_sessionMutex`, decides
 * whether a frame may still go out.
 */
#include "net/net_core.h"

#include <algorithm>
#include <limits>

#include "core/log/log.h"
#include "engine/base/scope_exit.h"
#include "engine/wire/sproto.h"
#include "events/event_id.h"
#include "events/event_mgr.h"
#include "net/md5_hash.h"

namespace vostrel {
namespace {

constexpr int kFromNative = 1;
// Received frames go to the receive thread in bunches of this many while it is busy.
constexpr size_t kBunch = 64;
// One second, after which a sleeping worker looks at `_isQuick` even without a signal.
constexpr int64_t kLongestWaitMicroseconds = 1'000'000;

// Frames are pooled for ever, so the room that one large message needed is not kept.
void Recycle(std::string& buffer) {
  constexpr size_t kLargestKept = 4096;
  buffer.clear();
  if (buffer.capacity() > kLargestKept) buffer.shrink_to_fit();
}

}  // namespace

void SendMsgFrame::OnReuse() {
  connection = 0;
  charge = 0;
  session = tag = from = 0;
  // Has to go, since _PackageMessage takes a set `msg` as the sign of a typed request and then
  // ignores the buffer.
  msg.reset();
  Recycle(buffer);
}

void RcvMsgFrame::OnReuse() {
  connection = 0;
  kind = Kind::Message;
  opCode = 0;
  session = from = tag = 0;
  isResponse = false;
  msg.reset();
  Recycle(msgData);
}

// The threads start at once, so they are declared as the last members: the queues and buffers that
// they use are built by then.
NetCore::NetCore()
    : _sendThread([this] { Serve(_unSendQueue, &NetCore::SendFrame); }), _rcvThread([this] { ServeReceived(); }) {}

template <class Frame>
void NetCore::Serve(Lane<Frame>& lane, void (NetCore::*handle)(Frame*)) {
  while (!_isQuick) {
    // Takes all pending signals at once, and the loop below empties the queue, so surplus signals
    // cost no more than an empty round. Zero means that the wait timed out.
    if (lane.semaphore.waitMany(std::numeric_limits<int>::max(), kLongestWaitMicroseconds) == 0) continue;
    for (Frame* frame = nullptr; !_isQuick && lane.frames.try_dequeue(frame);) (this->*handle)(frame);
  }
}

bool NetCore::Bunches::Add(std::vector<RcvMsgFrame*>& added) {
  const std::scoped_lock lock(mutex);
  const bool wasEmpty = frames.empty();
  if (wasEmpty) {
    // Swapping copies nothing and hands the caller the room of the emptied vector.
    std::swap(frames, added);
  } else {
    frames.insert(frames.end(), added.begin(), added.end());
  }
  added.clear();
  // Tells the caller whether to wake the taker. If frames were there already, the signal sent for
  // them covers the new ones too.
  return wasEmpty;
}

void NetCore::Bunches::TakeAll(std::vector<RcvMsgFrame*>& taken) {
  const std::scoped_lock lock(mutex);
  if (taken.empty()) {
    std::swap(frames, taken);
  } else {
    taken.insert(taken.end(), frames.begin(), frames.end());
    frames.clear();
  }
}

void NetCore::Quit() {
  // Makes a second call do nothing, so a thread is not joined twice.
  if (_isQuick.exchange(true)) return;
  // Signalled after the flag is set, so that the threads see it at once and not up to a second
  // later.
  _unSendQueue.semaphore.signal();
  _rcvSem.signal();
  _sendThread.join();
  _rcvThread.join();
}

// The first connection is 1, which leaves 0 to mean none. HandOut relies on the numbers rising.
void NetCore::OnConnecting() { ++_connection; }

// Does not allow sending yet; that waits until HandOut reaches this frame.
void NetCore::OnOpened() { QueueFrame(RcvMsgFrame::Kind::Opened); }

void NetCore::StopSending() {
  // Remembered so that an opening still on its way does not turn sending on again.
  _lastStopped = _connection;
  // Waits for a send in progress. Once this is released, no frame of the connection passes the
  // check in _PackageMessage.
  const std::scoped_lock lock(_sessionMutex);
  _live = 0;
}

void NetCore::OnEnded(int opCode) {
  StopSending();
  DropUnsent();
  // The code may be set after queueing, because the receive thread does not look at it and the
  // hand-out runs on the same thread as this.
  QueueFrame(RcvMsgFrame::Kind::Ended).opCode = opCode;
}

void NetCore::DropUnsent() {
  // The send thread may be taking frames at the same time. Each frame goes to one of the two, so
  // its charge is taken off once.
  for (SendMsgFrame* frame = nullptr; _unSendQueue.frames.try_dequeue(frame);) {
    _unsent -= frame->charge;
    ObjPool::ReuseSafety(frame);
  }
}

bool NetCore::OnEndedHere() {
  // Refuses when there was no connection yet, when its end has been handed out, or when it was
  // ended here before.
  if (_connection == 0 || _connection == _lastEnd || IsEndedHere(_connection)) return false;
  // Requests still queued are left to the send thread, which refuses them because their connection
  // is no longer live.
  StopSending();
  _endedHere.push_back(_connection);
  // A connection found to be down has its end on the way already, which takes it out of the list again.
  if (_lastEndQueued != _connection) QueueFrame(RcvMsgFrame::Kind::Ended);
  return true;
}

bool NetCore::CheckConnected() const {
  if (!isConnected()) Log::Err("Failed to send messages. The network is disconnected...");
  return isConnected();
}

// Counted from the call on, since the send thread may fall behind as the socket may.
bool NetCore::HasRoomToSend(size_t charge) {
  // A sum equal to the limit still passes.
  if (_unsent + SocketUnsent() + charge <= kLongestUnsent) return true;
  StopSending();
  DropUnsent();
  FailSending(Format("Messages wait unsent past {0} bytes: the peer reads no more", kLongestUnsent));
  return false;
}

void NetCore::Send(std::string_view buff) {
  if (!CheckConnected()) return;
  if (buff.size() > MAX_PACK_LEN) return Log::Err("Send msg error: buff.Length = {0} > {1}", buff.size(), MAX_PACK_LEN);
  // The tag counts as well: 100 bytes are charged as ChargeOf(116).
  const size_t charge = ReceiveBudget::ChargeOf(std::tuple_size_v<MD5Hash::Tag> + buff.size());
  if (!HasRoomToSend(charge)) return;
  auto* frame = ObjPool::GetSafety<SendMsgFrame>();
  frame->connection = _live;
  frame->charge = charge;
  frame->buffer = buff;
  QueueToSend(frame);
}

// True means queued, not sent. If the send thread fails with it later, a session above 0 is
// reported through OnSessionLost.
bool NetCore::Send(int tag, std::unique_ptr<SprotoMessage> msg, int64_t session) {
  if (!CheckConnected()) return false;
  // Its length is known once it is packed on the send thread, and the socket counts it then.
  const size_t charge = ReceiveBudget::ChargeOf(0);
  if (!HasRoomToSend(charge)) return false;
  auto* frame = ObjPool::GetSafety<SendMsgFrame>();
  frame->connection = _live;
  frame->charge = charge;
  frame->session = session;
  frame->tag = tag;
  frame->from = kFromNative;
  frame->msg = std::move(msg);
  QueueToSend(frame);
  return true;
}

void NetCore::QueueToSend(SendMsgFrame* frame) {
  // Counted before the frame is visible to the send thread, which could otherwise subtract the
  // charge first and wrap the unsigned count.
  _unsent += frame->charge;
  _unSendQueue.frames.enqueue(frame);
  _unSendQueue.semaphore.signal();
}

void NetCore::SendFrame(SendMsgFrame* frame) {
  bool sent = false;
  try {
    // An exception that left the thread's function would end the program, so a failed request is
    // logged and dropped.
    sent = _PackageMessage(*frame);
  } catch (const std::exception& failure) {
    Log::Err("Send msg error: {0}", failure.what());
  }
  // Goes through a queue, so that the main thread raises the loss in Dispatch.
  if (!sent && frame->session > 0) _lostSessions.enqueue(frame->session);
  // After the socket has counted it.
  _unsent -= frame->charge;
  ObjPool::ReuseSafety(frame);
}

bool NetCore::_PackageMessage(const SendMsgFrame& frame) {
  std::string_view payload = frame.buffer;
  if (frame.msg) {
    package header;
    header.race = frame.from;
    header.type = frame.tag;
    if (frame.session > 0) header.session = frame.session;
    _sendStream.clear();
    header.Encode(_sendStream);
    frame.msg->Encode(_sendStream);
    SprotoPack(_sendStream, _sendPack);
    payload = _sendPack;
    if (payload.size() > MAX_PACK_LEN) {
      Log::Err("Send msg[tag = {0}] error: data.Length = {1} > {2}", frame.tag, payload.size(), MAX_PACK_LEN);
      return false;
    }
  }
  const MD5Hash::Tag tag = MD5Hash::ComputeMixingHash(payload);
  // Overwriting `_sendStream` is possible here because the payload views either the frame's buffer
  // or `_sendPack`.
  _sendStream.assign(tag.begin(), tag.end()).append(payload);
  const Protocol::Decoder decoder = frame.session > 0 ? _protocol.DecodersOf(frame.tag).response : nullptr;
  const std::scoped_lock lock(_sessionMutex);
  // Checked under the lock that StopSending takes, so the connection cannot lose its permission to
  // send between here and SendBuffer.
  if (frame.connection != _live) return false;
  // Stored under the same lock as the send, so a response that arrives at once still finds its
  // decoder.
  if (decoder) _sessionDict[frame.session] = {decoder, frame.connection};
  SendBuffer(_sendStream);
  return true;
}

RcvMsgFrame& NetCore::QueueFrame(RcvMsgFrame::Kind kind) {
  RcvMsgFrame* frame = nullptr;
  if (_spareFrames.empty()) {
    frame = ObjPool::GetSafety<RcvMsgFrame>();
  } else {
    frame = _spareFrames.back();
    _spareFrames.pop_back();
  }
  frame->connection = _connection;
  frame->kind = kind;
  if (kind == RcvMsgFrame::Kind::Ended) _lastEndQueued = _connection;
  _receiveBudget.Take(ReceiveBudget::ChargeOf(0));
  _unqueued.push_back(frame);
  // An opening or end goes on at once, behind the messages before it. A message has to wait, as
  // OnNewMessage fills it only after this returns and the receive thread must not see it half
  // done.
  if (kind != RcvMsgFrame::Kind::Message) QueueReceived();
  return *frame;
}

void NetCore::OnNewMessage(std::string& packed) {
  RcvMsgFrame& frame = QueueFrame(RcvMsgFrame::Kind::Message);
  frame.msgData.swap(packed);
  // Comes on top of the ChargeOf(0) that QueueFrame took.
  _receiveBudget.Take(frame.msgData.size());
  // A busy receive thread gets them in bunches; whatever is left when the frame ends goes at the hand-out.
  if (_unqueued.size() >= kBunch || _isRcvIdle) QueueReceived();
}

void NetCore::QueueReceived() {
  // Add also returns true for an empty bunch, so that case is excluded first to avoid a needless
  // wake-up.
  if (!_unqueued.empty() && _recvQueue.Add(_unqueued)) _rcvSem.signal();
}

void NetCore::ServeReceived() {
  std::vector<RcvMsgFrame*> taken, decoded;
  while (!_isQuick) {
    // While this is set, OnNewMessage passes on each message without waiting for a full bunch.
    _isRcvIdle = true;
    if (_rcvSem.waitMany(std::numeric_limits<int>::max(), kLongestWaitMicroseconds) == 0) continue;
    _isRcvIdle = false;
    if (_isQuick) continue;
    _recvQueue.TakeAll(taken);
    // Unpacking changes what the frames hold; the budget learns it once for the bunch, the new before the old goes.
    size_t before = 0, after = 0;
    for (RcvMsgFrame* frame : taken) {
      before += ReceiveBudget::ChargeOf(frame->msgData.size());
      // Openings and ends skip decoding but keep their place among the messages.
      if (frame->kind != RcvMsgFrame::Kind::Message || ReceiveFrame(*frame)) {
        after += ReceiveBudget::ChargeOf(frame->msgData.size());
        decoded.push_back(frame);
      } else {
        // Returns to the pool and not to `_spareFrames`, which belongs to the main thread.
        ObjPool::ReuseSafety(frame);
      }
    }
    taken.clear();
    _receiveBudget.Take(after);
    _receiveBudget.Give(before);
    // Follows the budget update, since Dispatch may give back the charge of these frames as soon
    // as they are here. No signal is needed, as the main thread polls.
    _rcvMsgQueue.Add(decoded);
  }
}

bool NetCore::ReceiveFrame(RcvMsgFrame& frame) {
  try {
    return _DecodeRecvMsg(frame);
  } catch (const std::exception& failure) {
    Log::Err<NetCore>("Dropped a message that cannot be read: {0}", failure.what());
    // The flag is set after the header has been read, so a message with an unreadable header
    // reports no session.
    if (frame.isResponse) _lostSessions.enqueue(frame.session);
  }
  return false;
}

bool NetCore::_DecodeRecvMsg(RcvMsgFrame& frame) {
  SprotoUnpack(frame.msgData, _recvPack, kLongestUnpacked);
  // The frame now holds the unpacked text, and `_recvPack` keeps the packed buffer's room for the
  // next message.
  frame.msgData.swap(_recvPack);
  package header;
  const std::string_view body = header.Decode(frame.msgData);
  if (!std::in_range<int>(header.type.value_or(0))) throw WireError("the protocol tag is out of range");
  frame.tag = static_cast<int>(header.type.value_or(0));
  frame.from = header.race.value_or(0);
  frame.session = header.session.value_or(0);
  // Stays undecoded; HandOut passes on the whole text, header included.
  if (frame.IsLuaMsg()) return true;

  // A response carries no type, so its decoder has to come from the session that the request
  // stored.
  frame.isResponse = !header.type;
  const Protocol::Decoder decode =
      frame.isResponse ? TakeSession(frame.session, frame.connection) : _protocol.DecodersOf(frame.tag).request;
  if (!decode) {
    Log::Err<NetCore>("Invalid session{0}, decode msg = {1} failed!", frame.session, frame.tag);
    return false;
  }
  frame.msg = decode(body);
  return true;
}

Protocol::Decoder NetCore::TakeSession(int64_t session, uint64_t connection) {
  const std::scoped_lock lock(_sessionMutex);
  const auto entry = _sessionDict.find(session);
  if (entry == _sessionDict.end() || entry->second.connection != connection) return nullptr;
  const Protocol::Decoder decoder = entry->second.decoder;
  // A session is good for one response; a second one finds no decoder and is dropped.
  _sessionDict.erase(entry);
  return decoder;
}

void NetCore::Dispatch() {
  for (int64_t session = 0; _lostSessions.try_dequeue(session);) OnSessionLost(session);

  // Passes on a bunch that did not fill up, such as 10 messages received while the receive thread
  // was busy.
  QueueReceived();
  // Frames left by a hook that threw go first.
  _rcvMsgQueue.TakeAll(_handingOut);
  size_t handedOut = 0, charge = 0;
  // Runs also when a hook throws, so that the frames already handed out leave the list and the
  // budget.
  const ScopeExit done([&] {
    _handingOut.erase(_handingOut.begin(), _handingOut.begin() + static_cast<ptrdiff_t>(handedOut));
    _receiveBudget.Give(charge);
  });
  while (handedOut < _handingOut.size()) {
    // Counted before the hand-out, so a frame whose hook throws is not handed out again.
    RcvMsgFrame* frame = _handingOut[handedOut++];
    // Read before the frame is reused, which empties `msgData`.
    charge += ReceiveBudget::ChargeOf(frame->msgData.size());
    const ScopeExit handBack([&] {
      frame->OnReuse();
      _spareFrames.push_back(frame);
    });
    HandOut(*frame);
  }
}

void NetCore::HandOut(const RcvMsgFrame& frame) {
  using enum RcvMsgFrame::Kind;
  _handingOutConnection = frame.connection;
  if (frame.kind == Ended) {
    // Recorded even for a connection ended here, whose frames are dropped below, so that
    // OnEndedHere refuses it from now on.
    _lastEnd = frame.connection;
    // Whatever decoded its responses is done with them.
    const std::scoped_lock lock(_sessionMutex);
    std::erase_if(_sessionDict, [&](const auto& entry) { return entry.second.connection == frame.connection; });
  }
  if (const auto endedHere = std::ranges::find(_endedHere, frame.connection); endedHere != _endedHere.end()) {
    // The end is the connection's last frame, so its entry is no longer needed.
    if (frame.kind == Ended) _endedHere.erase(endedHere);
    return;
  }
  if (frame.kind == Opened) {
    // A connection that is down already raises its 5002 all the same, but sends nothing.
    if (frame.connection > _lastStopped) {
      // Comes before the event, so that a listener can already send. If connection 2 opened and
      // went down before this hand-out, `_lastStopped` is 2 and this is skipped.
      const std::scoped_lock lock(_sessionMutex);
      _live = frame.connection;
    }
    OnConnectEvent(EventId::CS_NET_CONNECTED);
  } else if (frame.kind == Ended) {
    OnConnectEvent(frame.opCode);
  } else if (frame.IsLuaMsg()) {
    // A view into the frame, valid only during the call, since the frame is emptied for reuse
    // afterwards.
    const EventBytes bytes(reinterpret_cast<const uint8_t*>(frame.msgData.data()), frame.msgData.size());
    EventMgr::Notify(EventId::CS_NET_DATA, frame.tag, bytes);
  } else {
    (frame.isResponse ? OnRspMessage : OnReqMessage)(frame.session, frame.tag, *frame.msg);
  }
}

}  // namespace vostrel
