#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/format.h"

namespace vostrel {

/// Small operations on texts and lists.
struct IBasicExt {
  /// An empty prefix matches nothing.
  static bool StartsWithOpt(std::string_view s, std::string_view prefix) {
    return !prefix.empty() && s.starts_with(prefix);
  }

  template <class T>
  static void Resize(std::vector<T>& list, size_t toSize, const typename std::vector<T>::value_type& dftValue) {
    list.resize(toSize, dftValue);
  }

  template <class T>
  static void SetCapacity(std::vector<T>& list, size_t capacity) {
    list.reserve(capacity);
  }

  /// Moves the last element into the gap, so the order is not kept. False for an index outside the list.
  template <class T>
  static bool RemoveAtOp(std::vector<T>& list, std::ptrdiff_t index) {
    if (index < 0 || index >= std::ssize(list)) return false;
    if (index + 1 < std::ssize(list)) list[index] = std::move(list.back());
    list.pop_back();
    return true;
  }

  /// `RemoveAtOp` of the first element that equals `item`.
  template <class T, class Item>
  static bool RemoveItemOp(std::vector<T>& list, const Item& item) {
    for (std::ptrdiff_t i = 0; i < std::ssize(list); ++i)
      if (list[i] == item) return RemoveAtOp(list, i);
    return false;
  }
};

/// The same, and those that only the game's own classes use.
struct BasicExt : IBasicExt {
  /// An empty postfix matches nothing.
  static bool EndsWithOpt(std::string_view s, std::string_view postfix) {
    return !postfix.empty() && s.ends_with(postfix);
  }

  template <class Items>
  static std::string Join(std::string_view sep, const Items& items) {
    std::string text;
    std::string_view gap;
    for (const auto& item : items) text += Format("{0}{1}", std::exchange(gap, sep), item);
    return text;
  }

  /// Every element after an ideographic comma, the first one too.
  static std::string ToStringEx(std::span<const std::string> list);
  static void AppendLineEx(std::string& text, std::string_view line) { text.append(line).append("\r\n"); }

  /// Little-endian.
  static std::array<uint8_t, 4> Convert2Byte(int value);
  static int Convert2Int(std::span<const uint8_t> data, size_t offset);

  /// A comparison for descending order.
  template <class T>
  static int CompareToReverse(T src, T dst) {
    return (src < dst) - (src > dst);
  }

  template <class Items, class Value, class Equal>
  static bool Contains(const Items& source, const Value& value, Equal comparer) {
    for (const auto& item : source)
      if (comparer(item, value)) return true;
    return false;
  }
  template <class Items, class Value>
  static bool Contains(const Items& source, const Value& value) {
    return Contains(source, value, [](const auto& a, const auto& b) { return a == b; });
  }

  /// The value under `key`, or the default value.
  template <class Map, class Key>
  static typename Map::mapped_type Get(const Map& map, const Key& key) {
    auto found = map.find(key);
    return found == map.end() ? typename Map::mapped_type{} : found->second;
  }

  template <class T, class Item>
  static bool RemoveItem(std::vector<T>& list, const Item& item) {
    return RemoveItemOp(list, item);
  }
};

}  // namespace vostrel
