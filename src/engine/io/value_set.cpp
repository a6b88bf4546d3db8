/*
 * Translates between a JSON object and a map of typed values. Parsing sorts members into ints,
 * doubles and texts, and keeps the rest as JSON text that writing parses again, so they survive a
 * load and a save. `Set` refuses what could not be written, so the error meets the caller who gave
 * the value and not a later save.
 */
#include "engine/io/value_set.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/base/format.h"
#include "engine/base/json.h"
#include "engine/base/numbers.h"
#include "engine/base/string_map.h"
#include "engine/base/utf8.h"

namespace vostrel {
namespace {

bool IsUtf8(std::string_view text) { return EncodeUtf8(DecodeUtf8(text)) == text; }

// A double holds both ends of a 32-bit int exactly, so 2147483647 passes and 2147483648 does not.
bool IsInIntRange(double value) {
  return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

// An integer past an int's range stays foreign: 3000000000 is kept as its digits, not cut down.
// 3.0 is a float to the parser and remains a double.
ValueSet::Value FromJson(const nlohmann::json& json) {
  if (json.is_string()) return json.get<std::string>();
  if (json.is_number_integer() && IsInIntRange(json.get<double>())) return json.get<int>();
  if (json.is_number_float() && std::isfinite(json.get<double>())) return json.get<double>();
  return ValueSet::Foreign{json.dump()};
}

}  // namespace

ValueSet ValueSet::Parse(std::string_view json) {
  JsonDocument document(json);
  ValueSet set;
  for (const auto& [key, member] : document.root().Members()) set._values.emplace(key, FromJson(member.raw()));
  return set;
}

std::string ValueSet::ToJson() const {
  auto object = nlohmann::json::object();
  for (const auto& [key, value] : _values) {
    std::visit(
        [&member = object[key]]<class Held>(const Held& held) {
          if constexpr (std::is_same_v<Held, Foreign>) {
            // Assigning the text itself would turn a stored true into the string "true".
            member = JsonDocument(held.json).root().raw();
          } else {
            member = held;
          }
        },
        value);
  }
  return object.dump();
}

// Rounding comes before the clamp, and `nearbyint` follows the current rounding mode, which by
// default takes halves to even.
int ValueSet::RoundToInt(double value) { return SaturatingInt(std::nearbyint(value)); }

float ValueSet::ToFloat(double value) {
  using Limits = std::numeric_limits<float>;
  // Casting a double beyond a float's range is undefined, so it is tested first; 1e39 becomes
  // infinity. A NaN fails the comparison and is handled below.
  if (std::abs(value) <= Limits::max()) return static_cast<float>(value);
  return std::isnan(value) ? Limits::quiet_NaN() : std::copysign(Limits::infinity(), value);
}

void ValueSet::Set(std::string_view key, Value value) {
  // The key is checked first because the later messages quote it. All checks precede the
  // insertion, so a throw leaves the old value.
  if (!IsUtf8(key)) throw std::invalid_argument("a stored key must be UTF-8");
  if (const auto* number = std::get_if<double>(&value); number && !std::isfinite(*number))
    throw std::invalid_argument(Format("\"{0}\" cannot be stored: the number is not finite", key));
  if (const auto* text = std::get_if<std::string>(&value); text && !IsUtf8(*text))
    throw std::invalid_argument(Format("\"{0}\" cannot be stored: the text is not UTF-8", key));
  _values.insert_or_assign(std::string(key), std::move(value));
}

const ValueSet::Value* ValueSet::Find(std::string_view key) const { return FindOrNull(_values, key); }

}  // namespace vostrel
