#pragma once

#include <cstddef>
#include <stdexcept>
#include <vector>

namespace vostrel {

/// A min-heap of borrowed elements, ordered by their `CompareTo`, whose slots are kept for reuse.
/// It is not `std::priority_queue` because its slots can be read, and because the order of equal elements must not
/// depend on the standard library.
template <class TElem>
class ReusableBinaryHeap {
 public:
  explicit ReusableBinaryHeap(int capacity) : _elems(capacity + 1) {}

  int count() const { return _curSize; }
  /// Room for `count` elements.
  void Reserve(int count) {
    if (std::ssize(_elems) < count + 1) _elems.resize(static_cast<size_t>(count) + 1);
  }
  /// Slots 1 to `count()` hold the elements, the top first.
  TElem* operator[](int slot) const { return _elems[slot]; }

  TElem* top() const {
    if (_curSize == 0) throw std::out_of_range("BineryHeap empty");
    return _elems[1];
  }

  void Add(TElem* elem) {
    if (std::ssize(_elems) == _curSize + 1) _elems.resize(_elems.size() * 2);
    int hole = ++_curSize;
    for (; hole > 1 && IsLess(elem, _elems[hole / 2]); hole /= 2) _elems[hole] = _elems[hole / 2];
    _elems[hole] = elem;
  }

  /// Null when the heap is empty.
  TElem* RemoveTop() {
    if (_curSize == 0) return nullptr;
    TElem* top = _elems[1];
    _elems[1] = _elems[_curSize];
    _elems[_curSize--] = nullptr;
    SiftDown(1);
    return top;
  }

 private:
  static bool IsLess(const TElem* a, const TElem* b) { return a->CompareTo(*b) < 0; }

  void SiftDown(int hole) {
    TElem* item = _elems[hole];
    for (int child = hole * 2; child <= _curSize; hole = child, child *= 2) {
      if (child < _curSize && IsLess(_elems[child + 1], _elems[child])) ++child;
      if (!IsLess(_elems[child], item)) break;
      _elems[hole] = _elems[child];
    }
    _elems[hole] = item;
  }

  int _curSize = 0;
  std::vector<TElem*> _elems;
};

}  // namespace vostrel
