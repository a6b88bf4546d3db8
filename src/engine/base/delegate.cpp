/*
 * Copies, moves and compares delegates through the table of operations for the stored type,
 * falling back to raw bytes where an entry is null.
 */
#include "engine/base/delegate.h"

#include <atomic>
#include <cstring>

namespace vostrel {

DelegateBase& DelegateBase::operator=(DelegateBase other) noexcept {
  // The old callable goes last, because its destructor may look at this delegate.
  const DelegateBase old(std::move(*this));
  TakeFrom(other);
  return *this;
}

bool DelegateBase::Equals(const DelegateBase& other) const {
  // An empty delegate equals one whose owner is gone, as both read as empty.
  if (!_ops || !other._ops) return !*this && !other;
  if (_ops != other._ops || _owner != other._owner) return false;
  // Callables without a comparison, such as capturing lambdas, go by serial, which copies share.
  return _ops->equal ? _ops->equal(_storage, other._storage) : _serial == other._serial;
}

uint32_t DelegateBase::NextSerial() {
  static std::atomic<uint32_t> serial = 0;
  return serial.fetch_add(1, std::memory_order_relaxed);
}

void DelegateBase::CopyFrom(const DelegateBase& other) {
  if (other._ops && other._ops->copy) {
    other._ops->copy(_storage, other._storage);
  } else {
    std::memcpy(_storage, other._storage, kInlineSize);
  }
  _ops = other._ops;
  _invoke = other._invoke;
  _owner = other._owner;
  _serial = other._serial;
  _owned = other._owned;
}

void DelegateBase::TakeFrom(DelegateBase& other) noexcept {
  if (other._ops && other._ops->relocate) {
    other._ops->relocate(_storage, other._storage);
  } else {
    std::memcpy(_storage, other._storage, kInlineSize);
  }
  // The source is left empty, so its destructor does not destroy a callable, or free a heap
  // pointer, that now belongs here.
  _ops = std::exchange(other._ops, nullptr);
  _invoke = other._invoke;
  _owner = other._owner;
  _serial = other._serial;
  _owned = other._owned;
}

}  // namespace vostrel
