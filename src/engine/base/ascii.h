#pragma once

// Text helpers that know only ASCII, and so answer the same under every locale.

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

namespace vostrel {

std::string Lowered(std::string_view text);

/// The text without any of `characters` at its ends.
std::string_view Trimmed(std::string_view text, std::string_view characters);

/// The number that all of the text spells. Blanks and a plus sign are not part of one.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
  Number number{};
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, number);
  if (error != std::errc{} || end != last) return std::nullopt;
  return number;
}

}  // namespace vostrel
