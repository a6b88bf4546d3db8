#pragma once

// What a column can hold besides numbers, truth values, texts, vectors and lists.

#include <cstddef>
#include <utility>
#include <vector>

namespace vostrel {

struct IntPair {
  int arg0 = 0;
  int arg1 = 0;

  bool operator==(const IntPair&) const = default;
};

/// The entries of a dictionary cell, in the order written. A cell has few, so they are searched one by one.
template <class Key, class Value>
struct CellDict {
  using value_type = std::pair<Key, Value>;

  /// Null when no entry has the key.
  template <class Sought>
  const Value* Find(const Sought& key) const {
    for (const value_type& entry : entries) {
      if (entry.first == key) return &entry.second;
    }
    return nullptr;
  }

  size_t size() const { return entries.size(); }
  bool empty() const { return entries.empty(); }
  auto begin() const { return entries.begin(); }
  auto end() const { return entries.end(); }

  std::vector<value_type> entries;
};

}  // namespace vostrel
