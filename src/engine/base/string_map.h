#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace vostrel {

struct StringHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};

/// A map by text whose `find` and `contains` take a view, and so allocate nothing. Its values never move.
template <class Value>
using StringMap = std::unordered_map<std::string, Value, StringHash, std::equal_to<>>;

/// The value under `key`, made first when there is none.
template <class Value>
Value& FindOrAdd(StringMap<Value>& map, std::string_view key) {
  const auto found = map.find(key);
  return found != map.end() ? found->second : map[std::string(key)];
}

/// The value under `key` in a map of any kind, or null.
template <class Map, class Key>
auto* FindOrNull(Map& map, const Key& key) {
  const auto found = map.find(key);
  return found != map.end() ? &found->second : nullptr;
}

}  // namespace vostrel
