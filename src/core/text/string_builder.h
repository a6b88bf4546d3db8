/*
 * Collects text in one string, which `GetAndRelease` moves out to the caller, leaving the builder
 * empty and ready for more.
 */
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace vostrel {

/// A text under construction. Its storage becomes the finished text, so building one allocates only that.
class IStringBuilder {
 public:
  explicit IStringBuilder(size_t capacity) { SetCapacity(capacity); }

  size_t capacity() const { return _builder.capacity(); }
  void SetCapacity(size_t capacity) { _builder.reserve(capacity); }
  size_t length() const { return _builder.size(); }

  void Append(char c) { _builder += c; }
  void Append(std::string_view text) { _builder += text; }
  // An index equal to the length appends, and a larger one throws `std::out_of_range`.
  void Insert(size_t index, char c) { _builder.insert(index, 1, c); }
  void Insert(size_t index, std::string_view text) { _builder.insert(index, text); }

  void Release() { _builder.clear(); }
  // The storage leaves with the text, so reserve again before building another long one.
  std::string GetAndRelease() { return std::exchange(_builder, {}); }

 private:
  std::string _builder;
};

struct StringBuilderUtility {
  static IStringBuilder New(size_t capacity) { return IStringBuilder(capacity); }
};

}  // namespace vostrel
