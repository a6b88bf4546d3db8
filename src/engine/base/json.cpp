#include "engine/base/json.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/base/format.h"

namespace vostrel {
namespace {

using Json = nlohmann::json;

constexpr int kDeepest = 200;

/// Looked for before the text is parsed, since the depth alone would cost memory in proportion. Texts and comments are
/// skipped, so that only the nesting that the parser would build counts.
bool IsNestedDeeperThan(std::string_view text, int deepest) {
  int depth = 0;
  for (size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '"') {
      for (++at; at < text.size() && text[at] != '"'; ++at) at += text[at] == '\\';
    } else if (c == '/' && text.substr(at, 2) == "//") {
      at = std::min(text.find('\n', at), text.size());
    } else if (c == '/' && text.substr(at, 2) == "/*") {
      at = std::min(text.find("*/", at + 2), text.size()) + 1;
    } else if (c == '[' || c == '{') {
      if (++depth > deepest) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

// Views carry no path, since only a failure needs one.
bool FindPath(const Json& node, const Json* wanted, std::string& path) {
  if (&node == wanted) return true;
  if (!node.is_structured()) return false;
  for (const auto& item : node.items()) {
    if (FindPath(item.value(), wanted, path)) {
      path.insert(0, node.is_array() ? "[" + item.key() + "]" : "." + PrintableKey(item.key()));
      return true;
    }
  }
  return false;
}

}  // namespace

JsonDocument::JsonDocument(std::string_view text) {
  if (IsNestedDeeperThan(text, kDeepest)) throw DataError("nested too deeply");
  try {
    _root = std::make_shared<const Json>(Json::parse(text, nullptr, true, true));
  } catch (const Json::exception& error) {
    const std::string_view problem = error.what();
    throw DataError(std::string(problem.substr(problem.find(' ') + 1)));
  }
  // The parser takes a NUL for the end of the text, and so would read "{}\0x" as "{}". A NUL that it let pass lies
  // outside any text, where JSON allows none.
  if (const size_t nul = text.find('\0'); nul != text.npos) {
    const std::string_view before = text.substr(0, nul);
    const size_t lineStart = before.rfind('\n') + 1;
    throw DataError(
        Format("parse error at line {0}, column {1}: a NUL byte, which JSON holds only as \\u0000 in a text",
               std::ranges::count(before, '\n') + 1, nul - lineStart + 1));
  }
}

std::string PrintableKey(std::string_view key) {
  std::string printable;
  for (const char c : key) {
    if (static_cast<unsigned char>(c) < 0x20) {
      printable.append(Format("\\u{0:x4}", static_cast<int>(c)));
    } else {
      printable.push_back(c);
    }
  }
  return printable;
}

bool JsonView::IsNull() const { return _node && _node->is_null(); }
bool JsonView::IsBool() const { return _node && _node->is_boolean(); }
bool JsonView::IsNumber() const { return _node && _node->is_number(); }
bool JsonView::IsString() const { return _node && _node->is_string(); }
bool JsonView::IsArray() const { return _node && _node->is_array(); }
bool JsonView::IsObject() const { return _node && _node->is_object(); }

bool JsonView::AsBool() const { return Expect(IsBool(), "true or false").get<bool>(); }
double JsonView::AsDouble() const { return Expect(IsNumber(), "a number").get<double>(); }
const std::string& JsonView::AsString() const { return Expect(IsString(), "a text").get_ref<const std::string&>(); }
const Json& JsonView::raw() const { return Expect(_node != nullptr, "a value"); }

float JsonView::AsFloat() const {
  const double value = AsDouble();
  if (std::abs(value) > std::numeric_limits<float>::max()) Fail("the number is too large");
  return static_cast<float>(value);
}

int64_t JsonView::AsInt64() const {
  const double value = AsDouble();
  if (value != std::trunc(value)) Fail("expected a whole number");
  const bool fits = _node->is_number_unsigned() ? std::in_range<int64_t>(_node->get<uint64_t>())
                                                : _node->is_number_integer() || std::abs(value) < 0x1p63;
  if (!fits) Fail("the number is too large");
  return _node->get<int64_t>();
}

int32_t JsonView::AsInt() const {
  const int64_t value = AsInt64();
  if (!std::in_range<int32_t>(value)) Fail("the number is too large");
  return static_cast<int32_t>(value);
}

JsonView JsonView::operator[](std::string_view key) const {
  const Json& object = Expect(IsObject(), "an object");
  if (const auto member = object.find(key); member != object.end()) return {_root, &*member};
  JsonView missing(_root, nullptr);
  missing._parentOfMissing = _node;
  missing._missingKey = key;
  return missing;
}

std::vector<JsonView> JsonView::Items() const {
  std::vector<JsonView> items;
  for (const Json& item : Expect(IsArray(), "a list")) items.push_back({_root, &item});
  return items;
}

std::vector<std::pair<std::string_view, JsonView>> JsonView::Members() const {
  std::vector<std::pair<std::string_view, JsonView>> members;
  for (const auto& [key, value] : Expect(IsObject(), "an object").get_ref<const Json::object_t&>()) {
    members.emplace_back(key, JsonView(_root, &value));
  }
  return members;
}

void JsonView::Fail(std::string_view problem) const { throw DataError(Placed(problem)); }

std::string JsonView::Placed(std::string_view problem) const {
  std::string path = _node ? "" : "." + PrintableKey(_missingKey);
  FindPath(*_root, _node ? _node : _parentOfMissing, path);
  if (path.starts_with('.')) path.erase(0, 1);
  return (path.empty() ? path : path + ": ").append(problem);
}

const Json& JsonView::Expect(bool holds, std::string_view kind) const {
  if (!holds) Fail((_node ? "expected " : "missing; expected ") + std::string(kind));
  return *_node;
}

}  // namespace vostrel
