#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/base/delegate.h"

namespace vostrel {

class Routine;

/// The cells of one row, with their escapes decoded. They are views into the reader, valid until its next row.
class ConfRow {
 public:
  /// A row has fewer cells than this.
  static constexpr int CFG_MAX_FIELD_COUNT = 100;

  int size() const { return _size; }
  /// The file's name, as given to the reader, and the row's number in it, from 1 below the header.
  std::string_view fileName() const { return _fileName; }
  size_t rowNumber() const { return _rowNumber; }
  /// The bytes of a cell; empty for one that the row does not have.
  std::string_view GetFieldByteRange(int index) const {
    if (index < 0 || index >= _size) return {};
    return {_starts[index], _starts[index + 1] - 1};
  }

 private:
  friend class NewTabConfReader;

  int _size = 0;
  std::string_view _fileName;
  size_t _rowNumber = 0;
  /// Where each cell starts, and where one more would.
  std::array<char*, CFG_MAX_FIELD_COUNT> _starts;
};

using ReaderDelegate = Delegate<void(const ConfRow&)>;

/// Reads a table file: a header line, then rows of a flag byte and tab-separated cells (docs/formats.md).
/// Faults, the callback's included, are raised as a `DataError` that names the file and the row.
class NewTabConfReader {
 public:
  static constexpr int kRowsPerStep = 500;

  /// Hands every row of a file such as "Cfg/Effect.txt" to `reader`, and returns the file's size.
  static size_t ReadConf(std::string_view fileName, const ReaderDelegate& reader);
  /// The same, `kRowsPerStep` rows a frame. The first step sets `size`, which must last until then.
  static Routine ReadConfEnumerator(std::string fileName, ReaderDelegate reader, size_t& size);

  /// False for a UTF-8 lead byte, after moving `position` on by the bytes that it announces, whatever those hold.
  static bool IsSingleChar(char ch, size_t& position) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0xC0 || byte >= 0xF8) return true;
    position += byte < 0xE0 ? 1 : byte < 0xF0 ? 2 : 3;
    return false;
  }

  /// A reader of descrambled bytes, standing before their first row.
  NewTabConfReader(std::string_view fileName, std::string bytes);

  /// Hands up to `count` further rows to `reader`, which may be empty. False once the bytes are used up.
  bool ReadRows(size_t count, const ReaderDelegate& reader);

 private:
  class SeparatorScan;

  static NewTabConfReader Open(std::string_view fileName);
  bool ScanRow(ConfRow& row, SeparatorScan& scan);

  std::string _fileName;
  std::string _bytes;
  size_t _position = 0;
  size_t _rowNumber = 0;
};

}  // namespace vostrel
