#pragma once

// The sproto wire format (docs/formats.md), without a schema: the callers know what each tag holds. Every read is
// checked against the bytes at hand, and malformed bytes throw `WireError`.

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vostrel {

class WireError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Builds one structure. Fields must come in rising tag order.
class SprotoWriter {
 public:
  static constexpr int kLargestTag = 32767;

  void Integer(int tag, int64_t value);
  void Boolean(int tag, bool value) { Integer(tag, value); }
  void Double(int tag, double value);
  /// A string, an encoded structure, or an array made with `AppendItem` or of one byte for each boolean.
  void Item(int tag, std::string_view bytes);
  void Integers(int tag, std::span<const int64_t> values);
  void Doubles(int tag, std::span<const double> values);

  /// Adds an element to an array of strings or structures.
  static void AppendItem(std::string& array, std::string_view bytes);

  void AppendTo(std::string& out) const;
  std::string bytes() const;

 private:
  void AddSlot(int tag, unsigned slot);

  std::string _slots;
  std::string _data;
  int _nextTag = 0;
};

/// One field of a structure; it points into the reader's bytes.
class SprotoField {
 public:
  int tag() const { return _tag; }

  int64_t AsInteger() const;
  bool AsBoolean() const { return AsInteger() != 0; }
  double AsDouble() const;
  /// A string, an encoded structure, or an array of one byte for each boolean.
  std::string_view AsItem() const;
  std::vector<int64_t> AsIntegers() const;
  std::vector<double> AsDoubles() const;
  std::vector<std::string_view> AsItems() const;

 private:
  friend class SprotoReader;

  int _tag = 0;
  int _smallValue = -1;  // -1 when the value is `_item`
  std::string_view _item;
};

/// Reads the structure at the beginning of some bytes, field by field.
class SprotoReader {
 public:
  explicit SprotoReader(std::string_view bytes);

  /// Nothing after the last field.
  std::optional<SprotoField> Next();
  /// What follows the structure, once its last field has been read.
  std::string_view rest() const { return _data; }

 private:
  std::string_view _slots;
  std::string_view _data;
  int _nextTag = 0;
};

/// Zero packing. Both replace what `out` held. Unpacking gives back the padding to groups of 8 bytes, and refuses
/// bytes that would unpack to more than `longest`.
void SprotoPack(std::string_view plain, std::string& out);
void SprotoUnpack(std::string_view packed, std::string& out, size_t longest);
inline void SprotoUnpack(std::string_view packed, std::string& out) { SprotoUnpack(packed, out, SIZE_MAX); }

}  // namespace vostrel
