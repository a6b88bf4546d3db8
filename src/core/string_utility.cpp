/*
 * Turns text into numbers, booleans and MD5 digits, and cuts it into pieces. The numeric
 * `TryConvert` overloads share `ParseNumber`, which trims before it reads. `Split` and `Trim` copy
 * no characters, so their results last only as long as the text behind them.
 */
#include "core/string_utility.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include <openssl/evp.h>

namespace vostrel {
namespace {

template <class Number>
bool ParseNumber(std::string_view text, Number& value) {
  text = StringUtility::Trim(text);
  // `from_chars` takes no leading plus, so one is dropped. "+-5" keeps its plus and is refused;
  // without the second test it would read as -5.
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  const char* last = text.data() + text.size();
  auto [end, error] = std::from_chars(text.data(), last, value);
  // The number must use up the whole text, so "12ab" fails although 12 was read. The last test
  // turns away "inf" and "nan", which `from_chars` accepts for floating-point types.
  return error == std::errc{} && end == last && std::isfinite(value);
}

bool EqualsIgnoringCase(std::string_view text, std::string_view lowerCaseWord) {
  // Setting bit 0x20 lowers an ASCII capital: 'T' is 0x54 and becomes 0x74, which is 't'. The
  // second text has to be in lower case already.
  return std::ranges::equal(text, lowerCaseWord, [](char c, char letter) { return (c | 0x20) == letter; });
}

}  // namespace

std::string StringUtility::CalculateStringMD5(std::string_view text) {
  // Looking the algorithm up costs more than hashing a path does.
  static const EVP_MD* const md5 = EVP_MD_fetch(nullptr, "MD5", nullptr);
  std::array<unsigned char, 16> digest{};
  if (!md5 || !EVP_Digest(text.data(), text.size(), digest.data(), nullptr, md5, nullptr))
    throw std::runtime_error("MD5 is not available");

  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string hex;
  hex.reserve(digest.size() * 2);
  for (unsigned char byte : digest) hex += {kDigits[byte >> 4], kDigits[byte & 15]};
  return hex;
}

std::vector<std::string_view> StringUtility::Split(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> parts;
  // "a,,b" split at "," gives "a", "" and "b". The rest after the last separator is added below,
  // so an empty text still gives one empty part.
  for (size_t end; (end = text.find_first_of(separators)) != std::string_view::npos; text.remove_prefix(end + 1))
    parts.push_back(text.substr(0, end));
  parts.push_back(text);
  return parts;
}

std::string_view StringUtility::Trim(std::string_view text, std::string_view characters) {
  size_t first = text.find_first_not_of(characters);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(characters) + 1 - first);
}

bool StringUtility::TryConvert(std::string_view text, int& value) { return ParseNumber(text, value); }
bool StringUtility::TryConvert(std::string_view text, int64_t& value) { return ParseNumber(text, value); }
bool StringUtility::TryConvert(std::string_view text, float& value) { return ParseNumber(text, value); }
bool StringUtility::TryConvert(std::string_view text, double& value) { return ParseNumber(text, value); }

bool StringUtility::TryConvert(std::string_view text, bool& value) {
  text = Trim(text);
  value = EqualsIgnoringCase(text, "true");
  return value || EqualsIgnoringCase(text, "false");
}

bool StringUtility::TryConvert(std::string_view text, std::string& value) {
  value = text;
  return true;
}

}  // namespace vostrel
