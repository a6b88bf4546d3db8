#pragma once

#include <algorithm>
#include <span>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace vostrel {

/// A list with no item twice, which finds and removes an item in constant time. A removal moves the last item into the
/// gap.
template <class T>
class UIndexedSet {
 public:
  int Count() const { return static_cast<int>(_items.size()); }
  const T& operator[](int index) const { return _items.at(index); }
  auto begin() const { return _items.begin(); }
  auto end() const { return _items.end(); }

  bool Contains(const T& item) const { return _indexes.contains(item); }
  /// -1 when it is absent.
  int IndexOf(const T& item) const {
    const auto found = _indexes.find(item);
    return found != _indexes.end() ? found->second : -1;
  }

  /// False when it is there already.
  bool AddUnique(const T& item) {
    const bool isNew = _indexes.emplace(item, Count()).second;
    if (isNew) _items.push_back(item);
    return isNew;
  }

  /// These two throw for an item that is there already, and change nothing then.
  void Add(const T& item) {
    _RequireAbsent(item);
    AddUnique(item);
  }

  void Set(int index, const T& item) {
    if (_items.at(index) == item) return;
    _RequireAbsent(item);
    _indexes.erase(_items[index]);
    _indexes[_items[index] = item] = index;
  }

  [[noreturn]] void Insert(int /*index*/, const T& /*item*/) {
    throw std::logic_error(
        "Random Insertion is semantically invalid, since this structure does not guarantee ordering.");
  }

  void CopyTo(std::span<T> array, size_t start) const {
    if (start > array.size() || array.size() - start < _items.size())
      throw std::out_of_range("The array is too short.");
    std::ranges::copy(_items, array.subspan(start).begin());
  }

  bool Remove(const T& item) {
    const int index = IndexOf(item);
    if (index >= 0) RemoveAt(index);
    return index >= 0;
  }

  void RemoveAt(int index) {
    std::swap(_items.at(index), _items.back());
    _indexes[_items[index]] = index;
    _indexes.erase(_items.back());
    _items.pop_back();
  }

  void RemoveAll(const auto& match) {
    for (int i = Count(); i-- > 0;) {
      if (match(_items[i])) RemoveAt(i);
    }
  }

  void Sort(const auto& less) {
    std::ranges::stable_sort(_items, less);
    for (int i = 0; i < Count(); ++i) _indexes[_items[i]] = i;
  }

  void Clear() { *this = {}; }

 private:
  void _RequireAbsent(const T& item) const {
    if (Contains(item)) throw std::invalid_argument("The item is in the set already.");
  }

  std::vector<T> _items;
  std::unordered_map<T, int> _indexes;
};

}  // namespace vostrel
