#include "engine/io/receive_budget.h"

#include <utility>

namespace vostrel {

void ReceiveBudget::Give(size_t bytes) {
  const size_t held = _held -= bytes;
  if (held >= _limit / 2 || !_isWaited) return;
  // Under the lock, so that one who has stopped waiting is never called.
  const std::scoped_lock lock(_mutex);
  _isWaited = false;
  _waiter = nullptr;
  if (const auto onRoom = std::exchange(_onRoom, nullptr)) onRoom();
}

bool ReceiveBudget::Wait(const void* waiter, std::function<void()> onRoom) {
  const std::scoped_lock lock(_mutex);
  _waiter = waiter;
  _onRoom = std::move(onRoom);
  _isWaited = true;
  // A give that came before the flag was set saw no one waiting.
  if (_held >= _limit / 2) return true;
  _isWaited = false;
  _waiter = nullptr;
  _onRoom = nullptr;
  return false;
}

void ReceiveBudget::StopWaiting(const void* waiter) {
  const std::scoped_lock lock(_mutex);
  if (_waiter != waiter) return;
  _isWaited = false;
  _waiter = nullptr;
  _onRoom = nullptr;
}

}  // namespace vostrel
