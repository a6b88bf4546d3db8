#pragma once

#include <algorithm>
#include <span>
#include <stdexcept>
#include <vector>

#include "core/pools/list_pool.h"
#include "core/text/basic_ext.h"

namespace vostrel {

/// An array list that forgives a bad index, and that shares its storage through `IListPool`. Main thread only.
template <class T>
class BetterList {
 public:
  BetterList() = default;
  explicit BetterList(int capacity) { _buffer.reserve(capacity); }

  int size() const { return static_cast<int>(_buffer.size()); }
  T& operator[](int index) { return _buffer[index]; }
  const T& operator[](int index) const { return _buffer[index]; }
  auto begin() const { return _buffer.begin(); }
  auto end() const { return _buffer.end(); }

  void Clear() { _buffer.clear(); }
  void Release() { IListPool<T>::Release(_buffer); }

  void Add(T item) { storage().push_back(std::move(item)); }
  void AddRange(std::span<const T> items) { InsertRange(size(), items); }

  /// An index outside the list appends.
  void Insert(int index, T item) {
    auto& list = storage();
    list.insert(HasIndex(index) ? list.begin() + index : list.end(), std::move(item));
  }

  void InsertRange(int index, std::span<const T> items) {
    if (index < 0 || index > size()) throw std::out_of_range("BetterList::InsertRange: the index is outside the list");
    auto& list = storage();
    list.insert(list.begin() + index, items.begin(), items.end());
  }

  bool Contains(const T& item) const { return IndexOf(item) >= 0; }
  int IndexOf(const T& item) const {
    auto found = std::find(begin(), end(), item);
    return found == end() ? -1 : static_cast<int>(found - begin());
  }

  bool Remove(const T& item) {
    int index = IndexOf(item);
    RemoveAt(index);
    return index >= 0;
  }
  void RemoveAt(int index) {
    if (HasIndex(index)) _buffer.erase(_buffer.begin() + index);
  }
  bool RemoveAtSwapBack(int index) { return IBasicExt::RemoveAtOp(_buffer, index); }

  /// The default value when the list is empty.
  T Pop() {
    if (_buffer.empty()) return T{};
    T last = std::move(_buffer.back());
    _buffer.pop_back();
    return last;
  }

  /// Valid until the list next changes.
  std::span<T> ToArray() { return _buffer; }

  /// Stable. A positive `comparer(left, right)` puts `left` after `right`.
  template <class CompareFunc>
  void Sort(CompareFunc comparer) {
    std::stable_sort(_buffer.begin(), _buffer.end(), [&](const T& a, const T& b) { return comparer(b, a) > 0; });
  }

 private:
  bool HasIndex(int index) const { return index >= 0 && index < size(); }

  std::vector<T>& storage() {
    if (_buffer.capacity() == 0) _buffer = IListPool<T>::Get(32);
    return _buffer;
  }

  std::vector<T> _buffer;
};

}  // namespace vostrel
