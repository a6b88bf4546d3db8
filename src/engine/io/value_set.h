#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace vostrel {

/// Ints, floats and texts by key, whose stored form is one JSON object.
class ValueSet {
 public:
  /// A member of any other kind in a parsed object. It is kept so that it can be written back.
  struct Foreign {
    std::string json;
  };
  using Value = std::variant<int, float, std::string, Foreign>;

  /// Throws `DataError` unless `json` is an object.
  static ValueSet Parse(std::string_view json);
  std::string ToJson() const;

  /// The nearest int; halves go to the even one.
  static int RoundToInt(float value);

  /// Throws `std::invalid_argument` for what JSON cannot hold: a float that is not finite, a text that is not UTF-8.
  void Set(std::string_view key, Value value);
  const Value* Find(std::string_view key) const;
  bool Erase(std::string_view key) { return _values.erase(std::string(key)) > 0; }

 private:
  std::map<std::string, Value, std::less<>> _values;
};

}  // namespace vostrel
