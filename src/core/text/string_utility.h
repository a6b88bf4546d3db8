#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vostrel {

/// Digests of texts, and their conversion to values. No locale takes part: the decimal point is ".".
class StringUtility {
 public:
  /// 32 lower-case hexadecimal digits.
  static std::string CalculateStringMD5(std::string_view text);
  /// 64 lower-case hexadecimal digits.
  static std::string CalculateStringSHA256(std::string_view text);

  /// `text` as an int, int64_t, float, double, bool or string; `defaultValue` unless all of it converts.
  /// White space around a number or a boolean is allowed.
  template <class Ty>
  static Ty ToValue(std::string_view text, Ty defaultValue = {}) {
    Ty value{};
    return TryConvert(text, value) ? value : defaultValue;
  }

  /// Splits at every one of the `separators`, keeping empty parts, and converts each part.
  template <class Ty>
  static std::vector<Ty> SplitArray(std::string_view text, const Ty& defaultValue, std::string_view separators) {
    std::vector<Ty> values;
    for (std::string_view part : Split(text, separators)) values.push_back(ToValue<Ty>(part, defaultValue));
    return values;
  }
  template <class Ty>
  static std::vector<Ty> SplitArray(std::string_view text, std::string_view separators) {
    return SplitArray<Ty>(text, Ty{}, separators);
  }

  /// The parts of `SplitArray`, as views into `text`.
  static std::vector<std::string_view> Split(std::string_view text, std::string_view separators);
  static std::string_view Trim(std::string_view text, std::string_view characters = " \t\n\v\f\r");

  /// The conversions of `ToValue`. On false, `value` holds nothing of use.
  static bool TryConvert(std::string_view text, int& value);
  static bool TryConvert(std::string_view text, int64_t& value);
  static bool TryConvert(std::string_view text, float& value);
  static bool TryConvert(std::string_view text, double& value);
  static bool TryConvert(std::string_view text, bool& value);
  static bool TryConvert(std::string_view text, std::string& value);
};

/// The SHA-256 of bytes that come in pieces, such as a file read through a small buffer.
class Sha256 {
 public:
  Sha256();
  Sha256(Sha256&&) noexcept;
  Sha256& operator=(Sha256&&) noexcept;
  ~Sha256();

  void Add(std::string_view bytes);
  /// 64 lower-case hexadecimal digits, as `StringUtility::CalculateStringSHA256` gives for all the bytes at once.
  std::string Finish();

 private:
  struct Context;
  std::unique_ptr<Context> _context;
};

}  // namespace vostrel
