#pragma once

// The names of types and of enumerators, taken from the compiler so that no list of them is kept by hand.

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

namespace vostrel {

struct EnumEntry {
  const char* text = nullptr;
  size_t length = 0;
  int value = 0;

  constexpr std::string_view name() const { return {text, length}; }
};

/// Enumerators from -1 up to this one have names. Specialise it for an enumeration with larger values.
template <class E>
inline constexpr int kLargestEnumerator = 47;

namespace detail {

template <class T>
constexpr const char* SignatureWithType() {
  return __PRETTY_FUNCTION__;
}

template <auto... Values>
constexpr const char* SignatureWithValues() {
  return __PRETTY_FUNCTION__;
}

std::string_view TypeNameIn(const char* signature);
std::span<const EnumEntry> EnumEntriesIn(const char* signature, int first, std::span<EnumEntry> room);

template <class E, int... Offsets>
std::span<const EnumEntry> ListEnumerators(std::integer_sequence<int, Offsets...>) {
  constexpr int kFirst = std::is_signed_v<std::underlying_type_t<E>> ? -1 : 0;
  static EnumEntry room[sizeof...(Offsets)];
  return EnumEntriesIn(SignatureWithValues<static_cast<E>(kFirst + Offsets)...>(), kFirst, room);
}

}  // namespace detail

/// The type's name without namespaces and template arguments.
template <class T>
std::string_view TypeName() {
  static const std::string_view name = detail::TypeNameIn(detail::SignatureWithType<T>());
  return name;
}

/// The enumerators of an `enum class`, by rising value.
template <class E>
std::span<const EnumEntry> EnumEntries() {
  static const auto entries = detail::ListEnumerators<E>(std::make_integer_sequence<int, kLargestEnumerator<E> + 2>());
  return entries;
}

/// The empty text for a value that has no name.
template <class E>
std::string_view EnumName(E value) {
  for (const EnumEntry& entry : EnumEntries<E>()) {
    if (entry.value == static_cast<int>(value)) return entry.name();
  }
  return {};
}

template <class E>
std::optional<E> EnumFromName(std::string_view name) {
  for (const EnumEntry& entry : EnumEntries<E>()) {
    if (entry.name() == name) return static_cast<E>(entry.value);
  }
  return std::nullopt;
}

}  // namespace vostrel
