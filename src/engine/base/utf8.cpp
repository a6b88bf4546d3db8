/*
 * Converts between UTF-8 bytes and code points, with U+FFFD in place of whatever is malformed.
 * Decoding and counting both run on `TakeCharacter`, so a count agrees with the length of the
 * decoded text.
 */
#include "engine/base/utf8.h"

#include <bit>

namespace vostrel {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsCharacter(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }
int EncodedLength(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

}  // namespace

char32_t TakeCharacter(std::string_view& text) {
  const std::string_view rest = text;
  const auto lead = static_cast<unsigned char>(rest[0]);
  // Only the lead byte goes at first, so a malformed sequence costs one byte and reading resumes
  // at the next.
  text.remove_prefix(1);
  if (lead < 0x80) return lead;

  const int length = std::countl_one(lead);
  if (length < 2 || length > 4 || length > std::ssize(rest)) return kReplacement;
  char32_t c = lead & 0x7Fu >> length;
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(rest[i]);
    if ((next & 0xC0) != 0x80) return kReplacement;
    c = c << 6 | (next & 0x3Fu);
  }
  // Rejects surrogates and overlong forms: C0 80 decodes to 0, which needs one byte, not two.
  if (!IsCharacter(c) || EncodedLength(c) != length) return kReplacement;
  text = rest.substr(length);
  return c;
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string characters;
  while (!text.empty()) characters += TakeCharacter(text);
  return characters;
}

std::string EncodeUtf8(std::u32string_view characters) {
  std::string text;
  for (char32_t c : characters) {
    if (!IsCharacter(c)) c = kReplacement;
    const int length = EncodedLength(c);
    // For three bytes this is 0x1FE0, of which the cast keeps 0xE0.
    const unsigned lead = length == 1 ? 0 : 0xFF00u >> length;
    text += static_cast<char>(lead | c >> 6 * (length - 1));
    for (int i = length - 2; i >= 0; --i) text += static_cast<char>(0x80 | (c >> 6 * i & 0x3F));
  }
  return text;
}

size_t CountCharacters(std::string_view text) {
  size_t count = 0;
  for (; !text.empty(); ++count) TakeCharacter(text);
  return count;
}

}  // namespace vostrel
