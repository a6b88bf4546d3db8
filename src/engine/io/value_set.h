#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace vostrel {

/// Ints, real numbers and texts by key, whose stored form is one JSON object. A real number is a double, so that a
/// script's number comes back as it was given; a float set here is held exactly too.
class ValueSet {
 public:
  /// A member of any other kind in a parsed object. It is kept so that it can be written back.
  struct Foreign {
    std::string json;
  };
  using Value = std::variant<int, double, std::string, Foreign>;

  /// Throws `DataError` unless `json` is an object.
  static ValueSet Parse(std::string_view json);
  std::string ToJson() const;

  /// The nearest int; halves go to the even one, and a number past an int's range gives its nearest end.
  static int RoundToInt(double value);
  /// The nearest float; a number past a float's range gives an infinity of its sign.
  static float ToFloat(double value);

  /// Throws `std::invalid_argument` for what JSON cannot hold: a number that is not finite, a text that is not UTF-8.
  void Set(std::string_view key, Value value);
  const Value* Find(std::string_view key) const;
  bool Erase(std::string_view key) { return _values.erase(std::string(key)) > 0; }

 private:
  std::map<std::string, Value, std::less<>> _values;
};

}  // namespace vostrel
