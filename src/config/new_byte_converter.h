#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "config/cell_types.h"
#include "config/new_tab_conf_reader.h"
#include "engine/math/vector.h"

namespace vostrel {

/// The cell syntaxes of table files (docs/formats.md). They are a stored format, oddities included: "7 " is 70 and
/// "true" is false. A malformed vector, pair or dictionary raises a `DataError`; a malformed number raises nothing.
class NewByteConverter {
 public:
  static int16_t ToInt16(std::string_view cell) { return static_cast<int16_t>(ToInt64(cell)); }
  static int32_t ToInt32(std::string_view cell) { return static_cast<int32_t>(ToInt64(cell)); }
  static int64_t ToInt64(std::string_view cell) { return static_cast<int64_t>(ReadDigits(cell, true)); }
  static uint16_t ToUInt16(std::string_view cell) { return static_cast<uint16_t>(ToUInt64(cell)); }
  static uint32_t ToUInt32(std::string_view cell) { return static_cast<uint32_t>(ToUInt64(cell)); }
  static uint64_t ToUInt64(std::string_view cell) { return ReadDigits(cell, false); }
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
      return static_cast<T>(ReadDigits(cell, std::is_signed_v<T>));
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

 private:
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

  static uint64_t ReadDigits(std::string_view cell, bool isSigned) {
    uint64_t sum = 0;
    bool isNegative = false;
    for (const char ch : cell) {
      if (DigitOf(ch) <= 9) {
        sum = sum * 10 + DigitOf(ch);
      } else if (isSigned && ch == '-') {
        // Only what follows the last minus sign counts.
        sum = 0;
        isNegative = true;
      }
    }
    return isNegative ? 0 - sum : sum;
  }

  static size_t FindColon(std::string_view piece);
  [[noreturn]] static void RaiseRepeatedKey(std::string_view key);
};

}  // namespace vostrel
