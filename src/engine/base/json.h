#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace vostrel {

/// Authored data that is malformed. The text says where.
class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A place in a `JsonDocument`, which must outlive it. Asking for the wrong kind of value throws a `DataError` that
/// names the place, as in "children[2].rect.pivot: expected a list".
class JsonView {
 public:
  /// False for a member that is not there.
  explicit operator bool() const { return _node != nullptr; }

  bool IsNull() const;
  bool IsBool() const;
  bool IsNumber() const;
  bool IsString() const;
  bool IsArray() const;
  bool IsObject() const;

  bool AsBool() const;
  int32_t AsInt() const;
  int64_t AsInt64() const;
  float AsFloat() const;
  double AsDouble() const;
  const std::string& AsString() const;

  /// A member of an object; it need not be there.
  JsonView operator[](std::string_view key) const;
  std::vector<JsonView> Items() const;
  /// Sorted by key.
  std::vector<std::pair<std::string_view, JsonView>> Members() const;

  [[noreturn]] void Fail(std::string_view problem) const;
  /// The problem after this place, as `Fail` throws it.
  std::string Placed(std::string_view problem) const;

  /// The parser's own value, which must be there.
  const nlohmann::json& raw() const;

 private:
  friend class JsonDocument;

  JsonView(const nlohmann::json* root, const nlohmann::json* node) : _root(root), _node(node) {}
  const nlohmann::json& Expect(bool holds, std::string_view kind) const;

  const nlohmann::json* _root;
  const nlohmann::json* _node;
  const nlohmann::json* _parentOfMissing = nullptr;
  std::string _missingKey;
};

/// A member's name as a message gives it. A control character, which would end or break the message, is written as
/// JSON writes it: "foo\u0000bar".
std::string PrintableKey(std::string_view key);

/// Parsed JSON, shared by its copies. Comments are allowed; nesting is limited, so readers may recurse.
class JsonDocument {
 public:
  /// Throws `DataError`.
  explicit JsonDocument(std::string_view text);

  JsonView root() const { return {_root.get(), _root.get()}; }

 private:
  std::shared_ptr<const nlohmann::json> _root;
};

}  // namespace vostrel
