#include "config/new_tab_conf_reader.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "engine/base/format.h"
#include "engine/base/json.h"
#include "engine/loop/routine.h"
#include "res/update/res_helper.h"

namespace vostrel {
namespace {

constexpr unsigned kEscapesTab = 1;
constexpr unsigned kEscapesLineFeed = 2;

void DecodeEscapes(char* content, size_t size, unsigned flag) {
  for (size_t i = 0; i < size; ++i) {
    if (!NewTabConfReader::IsSingleChar(content[i], i)) continue;
    if (content[i] == '\x07' && (flag & kEscapesTab)) content[i] = '\t';
    if (content[i] == '\x08' && (flag & kEscapesLineFeed)) content[i] = '\n';
  }
}

/// Finds the tabs and line feeds of a file, passing over UTF-8 sequences. Cells are short, so looking at a word at a
/// time is twice as fast as looking at each byte.
class SeparatorScan {
 public:
  SeparatorScan(std::string_view bytes, size_t start) : _bytes(bytes) { LoadWord(start); }

  /// The position of the next one, or the size of the file.
  size_t Next() {
    while (_word < _bytes.size()) {
      if (_marks == 0) {
        LoadWord(_word + sizeof(uint64_t));
        continue;
      }
      size_t at = _word + std::countr_zero(_marks) / 8;
      _marks &= _marks - 1;
      if (_bytes[at] == '\t' || _bytes[at] == '\n') return at;
      if (!NewTabConfReader::IsSingleChar(_bytes[at], at)) LoadWord(at + 1);
    }
    return _bytes.size();
  }

 private:
  static_assert(std::endian::native == std::endian::little);
  static constexpr uint64_t kEachByte = 0x0101010101010101;

  /// Marks, by its top bit, each byte that needs a closer look: those below 0x10 and those from 0xC0 up.
  void LoadWord(size_t at) {
    uint64_t word = kEachByte * ' ';
    if (at + sizeof word <= _bytes.size()) {
      std::memcpy(&word, &_bytes[at], sizeof word);
    } else if (at < _bytes.size()) {
      std::memcpy(&word, &_bytes[at], _bytes.size() - at);
    }
    const uint64_t low = ~(word | word << 1 | word << 2 | word << 3);
    const uint64_t high = word & word << 1;
    _marks = (low | high) & kEachByte * 0x80;
    _word = at;
  }

  std::string_view _bytes;
  size_t _word = 0;
  uint64_t _marks = 0;
};

}  // namespace

size_t NewTabConfReader::ReadConf(std::string_view fileName, const ReaderDelegate& reader) {
  NewTabConfReader file = Open(fileName);
  file.ReadRows(SIZE_MAX, reader);
  return file._bytes.size();
}

Routine NewTabConfReader::ReadConfEnumerator(std::string fileName, ReaderDelegate reader, size_t& size) {
  NewTabConfReader file = Open(fileName);
  size = file._bytes.size();
  while (file.ReadRows(kRowsPerStep, reader)) co_await NextFrame{};
  co_await NextFrame{};
}

NewTabConfReader::NewTabConfReader(std::string_view fileName, std::string bytes)
    : _fileName(fileName), _bytes(std::move(bytes)) {
  const size_t headerEnd = _bytes.find('\n');
  if (headerEnd == std::string::npos) throw DataError(Format("{0}: the table has no header line", fileName));
  _position = headerEnd + 1;
}

NewTabConfReader NewTabConfReader::Open(std::string_view fileName) {
  std::optional<std::string> bytes = ResHelper::LoadTextBytesBySuffix("", fileName, ".txt").GetBytes();
  if (!bytes) throw DataError(Format("{0}: the table is missing or unreadable", fileName));
  return {fileName, std::move(*bytes)};
}

bool NewTabConfReader::ReadRows(size_t count, const ReaderDelegate& reader) {
  ConfRow row;
  try {
    for (; count > 0 && ScanRow(row); --count) {
      if (reader) reader(row);
    }
  } catch (const DataError& error) {
    throw DataError(Format("{0}: row {1}: {2}", _fileName, _rowNumber, error.what()));
  }
  return _position < _bytes.size();
}

bool NewTabConfReader::ScanRow(ConfRow& row) {
  char* const bytes = _bytes.data();
  const size_t size = _bytes.size();
  if (_position >= size) return false;
  ++_rowNumber;
  const unsigned flag = static_cast<unsigned char>(bytes[_position]);
  const size_t start = _position + 1;
  int cells = 0;
  row._starts[0] = bytes + start;
  SeparatorScan separators(_bytes, start);
  for (size_t i = 0; (i = separators.Next()) < size;) {
    if (++cells == ConfRow::CFG_MAX_FIELD_COUNT) throw DataError(Format("more than {0} cells", cells - 1));
    row._starts[cells] = bytes + i + 1;
    if (bytes[i] == '\t') continue;
    if (flag & (kEscapesTab | kEscapesLineFeed)) DecodeEscapes(bytes + start, i - start, flag);
    row._size = cells;
    _position = i + 1;
    return true;
  }
  _position = size;
  return false;
}

}  // namespace vostrel
