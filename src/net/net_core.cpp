#include "net/net_core.h"

#include <limits>

#include "core/log.h"
#include "engine/base/scope_exit.h"
#include "engine/wire/sproto.h"
#include "events/event_id.h"
#include "events/event_mgr.h"
#include "net/md5_hash.h"

namespace vostrel {
namespace {

constexpr int kFromNative = 1;
constexpr int64_t kLongestWaitMicroseconds = 1'000'000;

// Frames are pooled for ever, so the room that one large message needed is not kept.
void Recycle(std::string& buffer) {
  constexpr size_t kLargestKept = 4096;
  buffer.clear();
  if (buffer.capacity() > kLargestKept) buffer.shrink_to_fit();
}

}  // namespace

void SendMsgFrame::OnReuse() {
  session = tag = from = 0;
  msg.reset();
  Recycle(buffer);
}

void RcvMsgFrame::OnReuse() {
  session = from = tag = 0;
  isResponse = false;
  msg.reset();
  Recycle(msgData);
}

NetCore::NetCore()
    : _sendThread([this] { Serve(_unSendQueue, &NetCore::SendFrame); }),
      _rcvThread([this] { Serve(_recvQueue, &NetCore::ReceiveFrame); }) {}

template <class Frame>
void NetCore::Serve(Lane<Frame>& lane, void (NetCore::*handle)(Frame*)) {
  while (!_isQuick) {
    if (lane.semaphore.waitMany(std::numeric_limits<int>::max(), kLongestWaitMicroseconds) == 0) continue;
    for (Frame* frame = nullptr; _isConnected && !_isQuick && lane.frames.try_dequeue(frame);) (this->*handle)(frame);
  }
}

void NetCore::Quit() {
  if (_isQuick.exchange(true)) return;
  _unSendQueue.semaphore.signal();
  _recvQueue.semaphore.signal();
  _sendThread.join();
  _rcvThread.join();
}

void NetCore::OnOpened() {
  _isConnected = true;
  // Frames may be waiting from the connection before.
  _unSendQueue.semaphore.signal();
  _recvQueue.semaphore.signal();
  OnConnectEvent(EventId::CS_NET_CONNECTED);
}

void NetCore::MarkDisconnected() {
  _isConnected = false;
  const std::scoped_lock lock(_sessionMutex);
  _sessionDict.clear();
}

void NetCore::OnEnded(int opCode) {
  for (SendMsgFrame* frame = nullptr; _unSendQueue.frames.try_dequeue(frame);) ObjPool::ReuseSafety(frame);
  OnConnectEvent(opCode);
}

bool NetCore::CheckConnected() const {
  if (!_isConnected) Log::Err("Failed to send messages. The network is disconnected...");
  return _isConnected;
}

void NetCore::Send(std::string_view buff) {
  if (!CheckConnected()) return;
  if (buff.size() > MAX_PACK_LEN) return Log::Err("Send msg error: buff.Length = {0} > {1}", buff.size(), MAX_PACK_LEN);
  auto* frame = ObjPool::GetSafety<SendMsgFrame>();
  frame->buffer = buff;
  QueueToSend(frame);
}

bool NetCore::Send(int tag, std::unique_ptr<SprotoMessage> msg, int64_t session) {
  if (!CheckConnected()) return false;
  auto* frame = ObjPool::GetSafety<SendMsgFrame>();
  frame->session = session;
  frame->tag = tag;
  frame->from = kFromNative;
  frame->msg = std::move(msg);
  QueueToSend(frame);
  return true;
}

void NetCore::QueueToSend(SendMsgFrame* frame) {
  _unSendQueue.frames.enqueue(frame);
  _unSendQueue.semaphore.signal();
}

void NetCore::SendFrame(SendMsgFrame* frame) {
  bool sent = false;
  try {
    sent = _PackageMessage(*frame);
  } catch (const std::exception& failure) {
    Log::Err("Send msg error: {0}", failure.what());
  }
  if (!sent && frame->session > 0) _lostSessions.enqueue(frame->session);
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
  _sendStream.assign(tag.begin(), tag.end()).append(payload);
  if (frame.session > 0) {
    const Protocol::Decoder decoder = _protocol.DecodersOf(frame.tag).response;
    const std::scoped_lock lock(_sessionMutex);
    if (!_isConnected) return false;
    _sessionDict[frame.session] = decoder;
  }
  SendBuffer(_sendStream);
  return true;
}

void NetCore::OnNewMessage(std::string packed) {
  auto* frame = ObjPool::GetSafety<RcvMsgFrame>();
  frame->msgData = std::move(packed);
  _recvQueue.frames.enqueue(frame);
  _recvQueue.semaphore.signal();
}

void NetCore::ReceiveFrame(RcvMsgFrame* frame) {
  try {
    if (_DecodeRecvMsg(*frame)) {
      _rcvMsgQueue.enqueue(frame);
      return;
    }
  } catch (const std::exception& failure) {
    Log::Err<NetCore>("Dropped a message that cannot be read: {0}", failure.what());
    if (frame->isResponse) _lostSessions.enqueue(frame->session);
  }
  ObjPool::ReuseSafety(frame);
}

bool NetCore::_DecodeRecvMsg(RcvMsgFrame& frame) {
  SprotoUnpack(frame.msgData, _recvPack);
  frame.msgData.swap(_recvPack);
  package header;
  const std::string_view body = header.Decode(frame.msgData);
  if (!std::in_range<int>(header.type.value_or(0))) throw WireError("the protocol tag is out of range");
  frame.tag = static_cast<int>(header.type.value_or(0));
  frame.from = header.race.value_or(0);
  frame.session = header.session.value_or(0);
  if (frame.IsLuaMsg()) return true;

  frame.isResponse = !header.type;
  const Protocol::Decoder decode =
      frame.isResponse ? TakeSession(frame.session) : _protocol.DecodersOf(frame.tag).request;
  if (!decode) {
    Log::Err<NetCore>("Invalid session{0}, decode msg = {1} failed!", frame.session, frame.tag);
    return false;
  }
  frame.msg = decode(body);
  return true;
}

Protocol::Decoder NetCore::TakeSession(int64_t session) {
  const std::scoped_lock lock(_sessionMutex);
  const auto entry = _sessionDict.extract(session);
  return entry ? entry.mapped() : nullptr;
}

void NetCore::Dispatch() {
  for (int64_t session = 0; _lostSessions.try_dequeue(session);) OnSessionLost(session);

  RcvMsgFrame* frame = nullptr;
  for (size_t left = _rcvMsgQueue.size_approx(); left > 0 && _rcvMsgQueue.try_dequeue(frame); --left) {
    const ScopeExit handBack([frame] { ObjPool::ReuseSafety(frame); });
    if (!_isConnected) continue;
    if (frame->IsLuaMsg()) {
      const EventBytes bytes(reinterpret_cast<const uint8_t*>(frame->msgData.data()), frame->msgData.size());
      EventMgr::Notify(EventId::CS_NET_DATA, frame->tag, bytes);
    } else {
      (frame->isResponse ? OnRspMessage : OnReqMessage)(frame->session, frame->tag, *frame->msg);
    }
  }
}

}  // namespace vostrel
