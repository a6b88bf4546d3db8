#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/base/immortal.h"

namespace vostrel {

/// Keeps the storage of temporary lists for the next borrower. Main thread only.
template <class T>
class IListPool {
 public:
  /// An empty list with room for at least `capacity` elements.
  static std::vector<T> Get(size_t capacity) {
    auto& spare = Immortal<IListPool>()._listPool;
    std::vector<T> list;
    if (!spare.empty()) {
      size_t index = 0;
      while (index + 1 < spare.size() && spare[index].capacity() < capacity) ++index;
      list.swap(spare[index]);
      spare[index].swap(spare.back());
      spare.pop_back();
    }
    list.reserve(capacity);
    return list;
  }

  /// Has a list with room for at least `capacity` elements wait for the next borrower.
  static void Reserve(size_t capacity) {
    std::vector<T> list = Get(capacity);
    Release(list);
  }

  /// Takes the list's storage and leaves it empty.
  static void Release(std::vector<T>& list) {
    if (list.capacity() == 0) return;
    list.clear();
    Immortal<IListPool>()._listPool.push_back(std::exchange(list, {}));
  }

 private:
  std::vector<std::vector<T>> _listPool;
};

/// A list from `IListPool` that goes back when its scope ends.
template <class T>
class PooledList : public std::vector<T> {
 public:
  explicit PooledList(size_t capacity = 16) : std::vector<T>(IListPool<T>::Get(capacity)) {}
  /// A copy, to walk while the original may change.
  explicit PooledList(const std::vector<T>& original) : PooledList(original.size()) {
    this->assign(original.begin(), original.end());
  }
  PooledList(PooledList&&) noexcept = default;
  ~PooledList() { IListPool<T>::Release(*this); }
};

}  // namespace vostrel
