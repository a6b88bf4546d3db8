/*
 * Writes and reads sproto structures, and packs the zero bytes out of them. A structure is a
 * two-byte count of slots, the slots, then the data; a slot holds a small integer, a skip over
 * unused tags, or 0 for an item in the data. Items carry neither tag nor offset, so the writer
 * insists on rising tags and the reader walks the slots in order, taking one item for each 0.
 * Numbers are little-endian whatever the machine.
 */
#include "engine/wire/sproto.h"

#include <algorithm>
#include <array>
#include <bit>
#include <string>
#include <utility>

namespace vostrel {
namespace {

// The slot for a value is 2 * (value + 1), and 32766 gives 65534, the largest even number in two
// bytes.
constexpr int64_t kLargestSmallValue = 32766;
constexpr size_t kGroupSize = 8;
constexpr size_t kLongestRun = 256;
constexpr uint8_t kRunMask = 0xFF;

void AppendNumber(std::string& out, uint64_t value, size_t width) {
  for (size_t i = 0; i < width; ++i) out += static_cast<char>(value >> 8 * i);
}

// Gives a view of the same bytes, not a copy, and moves `bytes` past it. On a throw nothing has
// moved.
std::string_view Take(std::string_view& bytes, size_t count) {
  if (count > bytes.size()) throw WireError("the bytes end too soon");
  const std::string_view taken = bytes.substr(0, count);
  bytes.remove_prefix(count);
  return taken;
}

uint64_t TakeNumber(std::string_view& bytes, size_t width) {
  uint64_t value = 0;
  const std::string_view taken = Take(bytes, width);
  for (size_t i = 0; i < width; ++i) value |= uint64_t{static_cast<uint8_t>(taken[i])} << 8 * i;
  return value;
}

int64_t TakeInteger(std::string_view& bytes, size_t width) {
  if (width != 4 && width != 8) throw WireError("an integer is neither 4 nor 8 bytes wide");
  const uint64_t value = TakeNumber(bytes, width);
  // Extends the sign of the narrow form: FF FF FF FF is -1, not 4294967295.
  return width == 4 ? static_cast<int32_t>(value) : static_cast<int64_t>(value);
}

double TakeDouble(std::string_view& bytes, size_t width) {
  if (width != 8) throw WireError("a double is not 8 bytes wide");
  return std::bit_cast<double>(TakeNumber(bytes, width));
}

std::string_view TakeItem(std::string_view& bytes) { return Take(bytes, TakeNumber(bytes, 4)); }

template <class T>
std::vector<T> ReadNumbers(std::string_view array, T (*take)(std::string_view&, size_t)) {
  std::vector<T> values;
  // An empty array has no width byte. A wrong width before an element, or bytes that make no whole
  // element, cause `take` to throw.
  const size_t width = array.empty() ? 0 : TakeNumber(array, 1);
  while (!array.empty()) values.push_back(take(array, width));
  return values;
}

size_t WidthOf(int64_t value) { return std::in_range<int32_t>(value) ? 4 : 8; }

}  // namespace

void SprotoWriter::AddSlot(int tag, unsigned slot) {
  if (tag < _nextTag || tag > kLargestTag) throw WireError("a tag is out of order or too large");
  // An odd slot 2n - 1 skips n tags. After tag 0, tag 4 skips 3 and writes 5, from which `Next`
  // gets (5 + 1) / 2 = 3.
  if (tag > _nextTag) AppendNumber(_slots, 2 * (tag - _nextTag) - 1, 2);
  AppendNumber(_slots, slot, 2);
  _nextTag = tag + 1;
}

void SprotoWriter::Integer(int tag, int64_t value) {
  // 5 is written as 12. The added 1 keeps 0 free to mean an item in the data.
  if (value >= 0 && value <= kLargestSmallValue) return AddSlot(tag, 2 * (value + 1));
  AddSlot(tag, 0);
  AppendNumber(_data, WidthOf(value), 4);
  AppendNumber(_data, value, WidthOf(value));
}

void SprotoWriter::Double(int tag, double value) {
  AddSlot(tag, 0);
  AppendNumber(_data, sizeof value, 4);
  AppendNumber(_data, std::bit_cast<uint64_t>(value), sizeof value);
}

void SprotoWriter::Item(int tag, std::string_view bytes) {
  AddSlot(tag, 0);
  AppendItem(_data, bytes);
}

void SprotoWriter::Integers(int tag, std::span<const int64_t> values) {
  size_t width = 4;
  // One width serves the whole array, so {1, 5000000000} takes 8 bytes for each element, 17 with
  // the width byte.
  for (const int64_t value : values) width = std::max(width, WidthOf(value));
  std::string array(values.empty() ? 0 : 1, static_cast<char>(width));
  for (const int64_t value : values) AppendNumber(array, value, width);
  Item(tag, array);
}

void SprotoWriter::Doubles(int tag, std::span<const double> values) {
  std::string array(values.empty() ? 0 : 1, sizeof(double));
  for (const double value : values) AppendNumber(array, std::bit_cast<uint64_t>(value), sizeof value);
  Item(tag, array);
}

void SprotoWriter::AppendItem(std::string& array, std::string_view bytes) {
  if (!std::in_range<uint32_t>(bytes.size())) throw WireError("an item is too long");
  AppendNumber(array, bytes.size(), 4);
  array += bytes;
}

void SprotoWriter::AppendTo(std::string& out) const {
  // Each slot stands for at least one tag from 0 to 32767, so there are at most 32768 and the
  // count fits two bytes.
  AppendNumber(out, _slots.size() / 2, 2);
  out.append(_slots).append(_data);
}

std::string SprotoWriter::bytes() const {
  std::string out;
  AppendTo(out);
  return out;
}

int64_t SprotoField::AsInteger() const {
  std::string_view item = _item;
  return _smallValue >= 0 ? _smallValue : TakeInteger(item, item.size());
}

double SprotoField::AsDouble() const {
  std::string_view item = AsItem();
  return TakeDouble(item, item.size());
}

std::string_view SprotoField::AsItem() const {
  if (_smallValue >= 0) throw WireError("a small integer stands where an item should");
  return _item;
}

std::vector<int64_t> SprotoField::AsIntegers() const { return ReadNumbers(AsItem(), &TakeInteger); }
std::vector<double> SprotoField::AsDoubles() const { return ReadNumbers(AsItem(), &TakeDouble); }

std::vector<std::string_view> SprotoField::AsItems() const {
  std::vector<std::string_view> items;
  for (std::string_view array = AsItem(); !array.empty();) items.push_back(TakeItem(array));
  return items;
}

// Reading the count moves `_data`, cutting off the slots moves it again, and what is left begins
// with the first item.
SprotoReader::SprotoReader(std::string_view bytes) : _data(bytes) { _slots = Take(_data, 2 * TakeNumber(_data, 2)); }

// 65535 slots that each skip 32768 tags still fit an int.
std::optional<SprotoField> SprotoReader::Next() {
  while (!_slots.empty()) {
    const auto slot = static_cast<int>(TakeNumber(_slots, 2));
    if (slot % 2 == 1) {
      _nextTag += (slot + 1) / 2;
      continue;
    }
    SprotoField field;
    field._tag = _nextTag++;
    // 12 gives 5 again, and 0 gives -1, the mark of an item.
    field._smallValue = slot / 2 - 1;
    // The item is taken whether or not the caller has a use for the field; otherwise the next one
    // would be read from the wrong place.
    if (slot == 0) field._item = TakeItem(_data);
    return field;
  }
  return std::nullopt;
}

void SprotoPack(std::string_view plain, std::string& out) {
  out.clear();
  size_t runCountAt = 0, runLength = 0;
  for (size_t at = 0; at < plain.size(); at += kGroupSize) {
    std::array<char, kGroupSize> group{};
    plain.copy(group.data(), kGroupSize, at);
    const auto zeros = std::count(group.begin(), group.end(), '\0');
    if (zeros == 0 && runLength == 0) {
      out.append({static_cast<char>(kRunMask), '\0'});
      runCountAt = out.size() - 1;
    }
    // One or two zeros do not end a run that is open, but they cannot begin one.
    if (zeros == 0 || (zeros <= 2 && runLength > 0)) {
      out.append(group.data(), kGroupSize);
      // The count byte holds the groups less one and is rewritten for each: 0 for the first, 255
      // for the 256th. After that `runLength` is 0 again, so the next full group begins a new run.
      out[runCountAt] = static_cast<char>(runLength);
      runLength = (runLength + 1) % kLongestRun;
      continue;
    }
    runLength = 0;
    unsigned mask = 0;
    // Bit i stands for byte i: 05 00 00 07 00 00 00 00 sets bits 0 and 3, and packs to 09 05 07.
    // The mask cannot be 0xFF here, since a group without zeros went into a run above.
    for (size_t i = 0; i < kGroupSize; ++i) mask |= unsigned{group[i] != '\0'} << i;
    out += static_cast<char>(mask);
    std::remove_copy(group.begin(), group.end(), std::back_inserter(out), '\0');
  }
}

void SprotoUnpack(std::string_view packed, std::string& out, size_t longest) {
  out.clear();
  // A byte of zeros unpacks to eight, so the size is checked as it grows.
  while (!packed.empty() && out.size() <= longest) {
    const auto mask = static_cast<uint8_t>(TakeNumber(packed, 1));
    if (mask == kRunMask) {
      const size_t groups = TakeNumber(packed, 1) + 1;
      out += Take(packed, groups * kGroupSize);
      continue;
    }
    const char* next = Take(packed, std::popcount(mask)).data();
    std::array<char, kGroupSize> group{};
    for (size_t i = 0; i < kGroupSize; ++i) {
      if (mask >> i & 1) group[i] = *next++;
    }
    out.append(group.data(), kGroupSize);
  }
  // One step adds at most 256 * 8 = 2048 bytes, so `out` overshoots by no more than that before
  // the loop stops.
  if (out.size() > longest) throw WireError("the message unpacks to more than " + std::to_string(longest) + " bytes");
}

}  // namespace vostrel
