#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>

namespace vostrel {

/// The bytes that connections have received and their owner has not yet let go. Past its limit a connection stops
/// reading, so a peer that sends faster than the owner consumes meets a full TCP window instead of filling memory.
/// Any thread may use it.
class ReceiveBudget {
 public:
  /// What a message costs beside its bytes: its record and its place in the queues.
  static constexpr size_t kPerMessage = 64;
  static constexpr size_t ChargeOf(size_t bytes) { return bytes + kPerMessage; }

  explicit ReceiveBudget(size_t limit) : _limit(limit) {}
  ReceiveBudget(const ReceiveBudget&) = delete;
  ReceiveBudget& operator=(const ReceiveBudget&) = delete;

  size_t limit() const { return _limit; }
  size_t held() const { return _held; }
  bool HasRoom() const { return _held < _limit; }

  void Take(size_t bytes) { _held += bytes; }
  /// Wakes the one who waits once half the limit is free.
  void Give(size_t bytes);

  /// Calls `onRoom` once, from a thread that gives, when half the limit is free; it must not use the budget. False, and
  /// nothing is called, when that is so already. One waits at a time, and a later one takes the place.
  bool Wait(const void* waiter, std::function<void()> onRoom);
  /// Once this has returned, `waiter` is not called.
  void StopWaiting(const void* waiter);

 private:
  const size_t _limit;
  std::atomic<size_t> _held = 0;
  std::atomic<bool> _isWaited = false;
  std::mutex _mutex;
  const void* _waiter = nullptr;
  std::function<void()> _onRoom;
};

}  // namespace vostrel
