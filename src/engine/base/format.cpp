#include "engine/base/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "engine/base/ascii.h"
#include "engine/base/utf8.h"

namespace vostrel {
namespace {

constexpr int kWidest = 999'999;
constexpr int kMostDigits = 99;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

template <class... Args>
std::string ToChars(Args... args) {
  char buffer[48];
  return {buffer, std::to_chars(buffer, std::end(buffer), args...).ptr};
}

std::string PaddedWithZeros(std::string digits, size_t least) {
  if (digits.size() < least) digits.insert(0, least - digits.size(), '0');
  return digits;
}

/// A number as decimal digits. Rounding these, and not the binary value, makes 2.675 round up as a reader expects.
class Decimal {
 public:
  /// Reads "[-]digits[.digits][e±digits]".
  explicit Decimal(std::string_view text) : _negative(text.starts_with('-')) {
    const size_t e = std::min(text.find('e'), text.size());
    const std::string_view number = text.substr(_negative, e - _negative);
    std::copy_if(number.begin(), number.end(), std::back_inserter(_digits), IsDigit);
    _point = static_cast<int>(std::min(number.find('.'), number.size()));
    if (e < text.size()) _point += *ParseNumber<int>(text.substr(e + (text[e + 1] == '+' ? 2 : 1)));
  }

  void MakePercent() { _point += 2; }
  void KeepSignificant(int count) { Round(count - _point); }

  /// With `mostPlaces` decimals, of which closing zeros beyond `leastPlaces` are dropped.
  std::string Text(size_t leastWhole, int leastPlaces, int mostPlaces, bool grouped) {
    Round(mostPlaces);
    std::string text;
    for (int i = 0; i < _point; ++i) {
      if (!text.empty() || DigitAt(i) != '0') text += DigitAt(i);
    }
    text = PaddedWithZeros(std::move(text), leastWhole);
    for (size_t i = text.size(); grouped && i > 3;) text.insert(i -= 3, 1, ',');
    while (mostPlaces > leastPlaces && DigitAt(_point + mostPlaces - 1) == '0') --mostPlaces;
    if (mostPlaces > 0) text += '.';
    for (int i = 0; i < mostPlaces; ++i) text += DigitAt(_point + i);
    return text;
  }

  /// Ask after `Text`: what rounds to zero has no sign.
  std::string sign() const { return _negative && _digits.find_first_not_of('0') != std::string::npos ? "-" : ""; }

  std::string Fixed(int places, bool grouped) {
    const std::string text = Text(1, places, places, grouped);
    return sign() + text;
  }

  std::string General(int longestWhole) {
    const int count = static_cast<int>(_digits.size());
    const int exponent = _point - 1;
    const bool scientific = exponent >= longestWhole || exponent < -4;
    if (scientific) _point = 1;
    const std::string text = sign() + Text(1, 0, std::max(0, count - _point), false);
    return scientific ? text + (exponent < 0 ? "E-" : "E+") + PaddedWithZeros(ToChars(std::abs(exponent)), 2) : text;
  }

 private:
  char DigitAt(int index) const { return index >= 0 && index < std::ssize(_digits) ? _digits[index] : '0'; }

  void Round(int places) {
    const int kept = _point + places;
    if (kept >= std::ssize(_digits)) return;
    const bool up = DigitAt(kept) >= '5';
    _digits.resize(std::max(kept, 0));
    if (!up) return;
    while (_digits.ends_with('9')) _digits.pop_back();
    if (_digits.empty()) {
      _digits = "1";
      ++_point;
    } else {
      ++_digits.back();
    }
  }

  bool _negative;
  std::string _digits;
  int _point = 0;
};

/// "0" is a digit that is always written and "#" one that may be left out; the text around them is copied.
std::string FillPicture(Decimal number, std::string_view picture) {
  const size_t begin = picture.find_first_of("0#.");
  if (begin == std::string_view::npos) return std::string(picture);
  const size_t end = std::min(picture.find_first_not_of("0#.,", begin), picture.size());
  const std::string_view digits = picture.substr(begin, end - begin);
  const std::string_view whole = digits.substr(0, digits.find('.'));
  const std::string_view fraction = digits.substr(std::min(whole.size() + 1, digits.size()));
  if (picture.find('%') != std::string_view::npos) number.MakePercent();
  const std::string text =
      number.Text(std::count(whole.begin(), whole.end(), '0'), static_cast<int>(fraction.rfind('0') + 1),
                  static_cast<int>(fraction.size()), whole.find(',') != std::string_view::npos);
  return number.sign().append(picture.substr(0, begin)).append(text).append(picture.substr(end));
}

void AppendPlaceholder(std::string& out, std::string_view placeholder, std::span<const FormatArg> args) {
  const std::string_view head = placeholder.substr(0, placeholder.find(':'));
  const std::string_view style = placeholder.substr(std::min(head.size() + 1, placeholder.size()));
  const size_t comma = head.find(',');
  const auto index =
      head.empty() || !IsDigit(head[0]) ? std::nullopt : ParseNumber<int>(Trimmed(head.substr(0, comma), " "));
  const auto width = comma == std::string_view::npos ? 0 : ParseNumber<int>(Trimmed(head.substr(comma + 1), " "));
  if (!index || !width || *width > kWidest || *width < -kWidest) {
    throw FormatError("malformed placeholder {" + std::string(placeholder) + "}");
  }
  if (*index >= std::ssize(args)) throw FormatError("no argument for {" + std::string(placeholder) + "}");

  const std::string text = args[*index].Text(style);
  const int padding = *width == 0 ? 0 : std::max(0, std::abs(*width) - static_cast<int>(CountCharacters(text)));
  out.append(*width > 0 ? padding : 0, ' ').append(text).append(*width < 0 ? padding : 0, ' ');
}

}  // namespace

std::string FormatArg::ShortestScientific() const {
  switch (_kind) {
    case Kind::Float:
      return ToChars(static_cast<float>(_real), std::chars_format::scientific);
    case Kind::Double:
      return ToChars(_real, std::chars_format::scientific);
    case Kind::Signed:
      return ToChars(static_cast<int64_t>(_integer));
    default:
      return ToChars(_integer);
  }
}

std::string FormatArg::Text(std::string_view style) const {
  if (_kind == Kind::Text) return _ownText.empty() ? std::string(_text) : _ownText;
  if (!_text.empty() && style.empty()) return std::string(_text);
  if (std::isnan(_real)) return "NaN";
  if (std::isinf(_real)) return _real < 0 ? "-Infinity" : "Infinity";

  const bool isInteger = _kind == Kind::Signed || _kind == Kind::Unsigned;
  if (isInteger && style.empty()) return ShortestScientific();
  Decimal number(ShortestScientific());
  if (style.empty()) style = "G";
  const char letter = static_cast<char>(style[0] & ~0x20);
  const bool isStandard = letter >= 'A' && letter <= 'Z' && std::all_of(style.begin() + 1, style.end(), IsDigit);
  if (!isStandard) return FillPicture(number, style);

  const std::optional<int> digits = ParseNumber<int>(style.substr(1));
  if (digits.value_or(0) > kMostDigits) throw FormatError("too many digits in the style " + std::string(style));
  if (letter == 'G' && !isInteger && digits.value_or(0) > 0) {
    number.KeepSignificant(*digits);
    return number.General(*digits);
  }
  if (letter == 'G' || letter == 'R') {
    return isInteger ? ShortestScientific() : number.General(_kind == Kind::Float ? 7 : 15);
  }
  if (letter == 'F' || letter == 'N') return number.Fixed(digits.value_or(2), letter == 'N');
  if (letter == 'P') {
    number.MakePercent();
    return number.Fixed(digits.value_or(2), true) + " %";
  }
  if (letter == 'D' && isInteger) return number.sign() + number.Text(std::max(digits.value_or(1), 1), 0, 0, false);
  if (letter == 'X' && isInteger) {
    std::string hex = ToChars(_integer & ~uint64_t{0} >> (64 - 8 * _integerBytes), 16);
    for (char& c : hex) c = style[0] == 'X' && c >= 'a' ? static_cast<char>(c - 0x20) : c;
    return PaddedWithZeros(std::move(hex), digits.value_or(0));
  }
  throw FormatError("the style " + std::string(style) + " does not suit " + Text());
}

std::string FormatList(std::string_view format, std::span<const FormatArg> args) {
  std::string out;
  for (size_t brace; (brace = format.find_first_of("{}")) != std::string_view::npos;) {
    out.append(format.substr(0, brace));
    format.remove_prefix(brace);
    if (format.size() > 1 && format[1] == format[0]) {
      out += format[0];
      format.remove_prefix(2);
      continue;
    }
    const size_t close = format.find('}');
    if (close == 0 || close == std::string_view::npos) throw FormatError("a brace without its partner");
    AppendPlaceholder(out, format.substr(1, close - 1), args);
    format.remove_prefix(close + 1);
  }
  return out.append(format);
}

}  // namespace vostrel
