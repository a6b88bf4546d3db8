#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/base/names.h"

namespace vostrel {

/// A format that is malformed or does not match its arguments.
class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// One argument of `Format`: a boolean, a number, a text, an enumerator, or any value with a `ToString` beside its
/// type. A text is not copied, so it must outlive the argument.
class FormatArg {
 public:
  FormatArg() = default;
  FormatArg(std::nullptr_t) {}
  FormatArg(const char* text) : _text(text ? text : "") {}

  template <class T>
    requires(!std::is_convertible_v<const T&, const char*>)
  FormatArg(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
      _text = value ? "True" : "False";
    } else if constexpr (std::is_same_v<T, char>) {
      _ownText = value;
    } else if constexpr (std::is_enum_v<T>) {
      SetInteger(static_cast<std::underlying_type_t<T>>(value));
      _text = EnumName(value);
    } else if constexpr (std::is_integral_v<T>) {
      SetInteger(value);
    } else if constexpr (std::is_floating_point_v<T>) {
      _kind = std::is_same_v<T, float> ? Kind::Float : Kind::Double;
      _real = value;
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      _text = value;
    } else {
      _ownText = ToString(value);
    }
  }

  /// The value as text; `style` is what follows the colon in a placeholder.
  std::string Text(std::string_view style = {}) const;

 private:
  enum class Kind : uint8_t { Text, Signed, Unsigned, Float, Double };

  template <class Int>
  void SetInteger(Int value) {
    _kind = std::is_signed_v<Int> ? Kind::Signed : Kind::Unsigned;
    _integer = static_cast<uint64_t>(value);
    _integerBytes = sizeof(Int);
  }

  std::string ShortestScientific() const;

  Kind _kind = Kind::Text;
  uint8_t _integerBytes = 0;
  uint64_t _integer = 0;
  double _real = 0;
  std::string_view _text;
  std::string _ownText;
};

/// Fills the placeholders "{index[,width][:style]}" of a format that may come from data; "{{" and "}}" are braces.
/// A negative width pads on the right. Numbers take the styles D, F, N, P and X with an optional digit count, or a
/// picture such as "0.0#"; they round half away from zero and know no locale. Throws `FormatError`.
std::string FormatList(std::string_view format, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
  const FormatArg list[] = {FormatArg(args)..., FormatArg()};
  return FormatList(format, {list, sizeof...(Args)});
}

}  // namespace vostrel
