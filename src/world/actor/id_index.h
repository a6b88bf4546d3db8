#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace vostrel {

/// Finds short-lived objects by their unique ids. It is a sorted list, which ever-rising ids only append to, and unlike
/// a hash map it never allocates once it has been as full before.
template <class T>
class IdIndex {
 public:
  void Reserve(size_t count) { _entries.reserve(count); }
  void Add(int id, T& object) { _entries.insert(LowerBound(id), {id, &object}); }

  /// Null for an unknown id.
  T* Find(int id) const {
    const auto found = LowerBound(id);
    return found != _entries.end() && found->id == id ? found->object : nullptr;
  }

  void Remove(int id) {
    const auto found = LowerBound(id);
    if (found != _entries.end() && found->id == id) _entries.erase(found);
  }

  /// In the order of their ids.
  void AppendTo(std::vector<T*>& list) const {
    for (const Entry& entry : _entries) list.push_back(entry.object);
  }

 private:
  struct Entry {
    int id;
    T* object;
  };

  auto LowerBound(int id) const { return std::ranges::lower_bound(_entries, id, {}, &Entry::id); }

  std::vector<Entry> _entries;
};

}  // namespace vostrel
