#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "config/cell_types.h"
#include "config/new_tab_conf_reader.h"
#include "engine/base/json.h"
#include "engine/math/vector.h"

namespace vostrel {

/// A number too large for its column.
class NumberOverflow : public DataError {
 public:
  using DataError::DataError;
};

/// The cell syntaxes of table files (docs/formats.md). They are a stored format, oddities included: "7 " is 70 and
/// "true" is false. A malformed vector, pair or dictionary raises a `DataError`; a malformed number raises nothing.
/// A number too large for its type raises a `NumberOverflow`, or, while a `Saturating` lives, reads as the nearest
/// value that the type holds and leaves a note of that.
class NewByteConverter {
 public:
  static int16_t ToInt16(std::string_view cell) { return ToInteger<int16_t>(cell); }
  static int32_t ToInt32(std::string_view cell) { return ToInteger<int32_t>(cell); }
  static int64_t ToInt64(std::string_view cell) { return ToInteger<int64_t>(cell); }
  static uint16_t ToUInt16(std::string_view cell) { return ToInteger<uint16_t>(cell); }
  static uint32_t ToUInt32(std::string_view cell) { return ToInteger<uint32_t>(cell); }
  static uint64_t ToUInt64(std::string_view cell) { return ToInteger<uint64_t>(cell); }
  static float ToSingle(std::string_view cell) { return static_cast<float>(ToDouble(cell)); }
  static double ToDouble(std::string_view cell);
  static bool ToBoolean(std::string_view cell);
  static std::string ToString(std::string_view cell) { return std::string(cell); }
  static Vector2 ToVector2(std::string_view cell);
  static Vector3 ToVector3(std::string_view cell);
  static IntPair ToIntPair(std::string_view cell);

  template <class Element>
  static std::vector<Element> ToList(std::string_view cell) {
    std::vector<Element> list;
    if (!cell.empty()) list.reserve(std::count(cell.begin(), cell.end(), ',') + 1);
    ToSplitBytes(cell, ',', [&](std::string_view piece) { list.push_back(ToElement<Element>(piece)); });
    return list;
  }

  template <class Key, class Value>
  static CellDict<Key, Value> ToDict(std::string_view cell) {
    CellDict<Key, Value> dict;
    ToSplitBytes(cell, ',', [&](std::string_view piece) {
      const size_t colon = FindColon(piece);
      if (colon == std::string_view::npos) return;
      Key key = To<Key>(piece.substr(0, colon));
      if (dict.Find(key)) RaiseRepeatedKey(piece.substr(0, colon));
      dict.entries.emplace_back(std::move(key), ToElement<Value>(piece.substr(colon + 1)));
    });
    return dict;
  }

  /// Calls `visit` with each piece between the separators that stand outside brackets. The last piece counts only when
  /// it is not empty and its brackets are closed.
  template <class Visitor>
  static void ToSplitBytes(std::string_view cell, char separator, Visitor visit) {
    ptrdiff_t depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < cell.size(); ++i) {
      const char ch = cell[i];
      if (ch == separator && depth == 0) {
        visit(cell.substr(start, i - start));
        start = i + 1;
      } else if (static_cast<unsigned char>(ch) >= '[' && NewTabConfReader::IsSingleChar(ch, i)) {
        depth += (ch == '[' || ch == '{') - (ch == ']' || ch == '}');
      }
    }
    if (start < cell.size() && depth == 0) visit(cell.substr(start));
  }

  /// Reads a cell in the syntax of its column's type.
  template <class T>
  static T To(std::string_view cell) {
    if constexpr (std::is_same_v<T, bool>) {
      return ToBoolean(cell);
    } else if constexpr (std::is_integral_v<T>) {
      return ToInteger<T>(cell);
    } else if constexpr (std::is_floating_point_v<T>) {
      return static_cast<T>(ToDouble(cell));
    } else if constexpr (std::is_same_v<T, std::string>) {
      return ToString(cell);
    } else if constexpr (std::is_same_v<T, Vector2>) {
      return ToVector2(cell);
    } else if constexpr (std::is_same_v<T, Vector3>) {
      return ToVector3(cell);
    } else if constexpr (std::is_same_v<T, IntPair>) {
      return ToIntPair(cell);
    } else if constexpr (kIsList<T>) {
      return ToList<typename T::value_type>(cell);
    } else {
      return ToDict<typename T::value_type::first_type, typename T::value_type::second_type>(cell);
    }
  }

  /// For callers that walk a buffer: reads `length` bytes at `start`, and moves `start` past them.
  template <class T>
  static T ToOffset(std::string_view bytes, size_t& start, size_t length) {
    T value = To<T>(bytes.substr(start, length));
    start += length;
    return value;
  }
  /// Two bytes at `start`, the high one first; moves `start` past them.
  static int16_t BytesToShort(std::string_view bytes, size_t& start);

  /// On this thread, for as long as it lives, a number too large for its type reads as the nearest value that it holds.
  class Saturating {
   public:
    Saturating() : _wasSaturating(std::exchange(_isSaturating, true)) {}
    Saturating(const Saturating&) = delete;
    Saturating& operator=(const Saturating&) = delete;
    ~Saturating() { _isSaturating = _wasSaturating; }

   private:
    bool _wasSaturating;
  };

  /// What the first number since the last call that did not fit its type, while saturating, says of that type, or
  /// empty; then empty.
  static std::string_view TakeOverflow() { return std::exchange(_overflow, {}); }

 private:
  /// The bytes that count of a number: its digits as one magnitude, and the sign.
  struct Digits {
    uint64_t magnitude = 0;
    bool isNegative = false;
    /// The magnitude passed 2^64 - 1, and holds no more than its low bits.
    bool isTooLong = false;
  };

  // Only the cold paths touch these.
  static inline thread_local bool _isSaturating = false;
  static inline thread_local std::string_view _overflow;

  template <class T>
  static constexpr bool kIsList = requires(T& list) { list.emplace_back(); };

  /// A list inside a list or dictionary loses its first and last byte, taken unseen for its brackets.
  template <class T>
  static T ToElement(std::string_view piece) {
    if constexpr (kIsList<T>) piece = piece.size() < 2 ? std::string_view() : piece.substr(1, piece.size() - 2);
    return To<T>(piece);
  }

  /// Any byte counts as the digit in its low four bits, if they hold one.
  static unsigned DigitOf(char ch) { return static_cast<unsigned char>(ch) & 0x0F; }

  static Digits ReadDigits(std::string_view cell, bool isSigned) {
    // Nineteen digits are fewer than 2^64, so the usual cell needs no care.
    if (cell.size() < 20) [[likely]] {
      Digits digits;
      for (const char ch : cell) {
        if (DigitOf(ch) <= 9) {
          digits.magnitude = digits.magnitude * 10 + DigitOf(ch);
        } else if (isSigned && ch == '-') {
          digits = {0, true, false};
        }
      }
      return digits;
    }
    Digits digits;
    for (const char ch : cell) {
      if (const unsigned digit = DigitOf(ch); digit <= 9) {
        // A comparison, which costs less than an overflow check of the multiplication.
        constexpr uint64_t kMostBeforeDigit = UINT64_MAX / 10;
        digits.isTooLong |=
            digits.magnitude > kMostBeforeDigit || (digits.magnitude == kMostBeforeDigit && digit > UINT64_MAX % 10);
        digits.magnitude = digits.magnitude * 10 + digit;
      } else if (isSigned && ch == '-') {
        // Only what follows the last minus sign counts.
        digits = {0, true, false};
      }
    }
    return digits;
  }

  template <class T>
  static T ToInteger(std::string_view cell) {
    using Limits = std::numeric_limits<T>;
    const Digits digits = ReadDigits(cell, std::is_signed_v<T>);
    // A signed type holds one more below zero than above.
    const uint64_t most = static_cast<uint64_t>(Limits::max()) + (std::is_signed_v<T> && digits.isNegative);
    if (digits.isTooLong || digits.magnitude > most) [[unlikely]] {
      return NoteOverflow<T>(digits.isNegative ? Limits::min() : Limits::max());
    }
    return static_cast<T>(digits.isNegative ? 0 - digits.magnitude : digits.magnitude);
  }

  /// The magnitude of a decimal's whole part, which a 64-bit integer holds.
  static double WholePart(const Digits& digits);

  template <class T>
  [[gnu::cold]] static T NoteOverflow(T nearest) {
    static const std::string kFault =
        OverflowFault(std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), IntegerName<T>());
    Overflow(kFault);
    return nearest;
  }
  /// Raises the fault, or notes it while saturating.
  static void Overflow(std::string_view fault);
  static std::string OverflowFault(int64_t least, uint64_t most, std::string_view type);

  template <class T>
  static constexpr std::string_view IntegerName() {
    if constexpr (std::is_same_v<T, int32_t>) return "int";
    if constexpr (std::is_same_v<T, int64_t>) return "int64_t";
    if constexpr (std::is_same_v<T, int16_t>) return "int16_t";
    if constexpr (std::is_same_v<T, uint16_t>) return "uint16_t";
    if constexpr (std::is_same_v<T, uint32_t>) return "uint32_t";
    if constexpr (std::is_same_v<T, uint64_t>) return "uint64_t";
    return "an integer";
  }

  static size_t FindColon(std::string_view piece);
  [[noreturn]] static void RaiseRepeatedKey(std::string_view key);
};

}  // namespace vostrel
