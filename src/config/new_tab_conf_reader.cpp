#include "config/new_tab_conf_reader.h"

#include <cstdint>

#include "engine/base/format.h"
#include "engine/base/json.h"
#include "res/res_helper.h"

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

}  // namespace

size_t NewTabConfReader::ReadConf(std::string_view fileName, const ReaderDelegate& reader) {
  NewTabConfReader file = Open(fileName);
  file.ReadRows(SIZE_MAX, reader);
  return file._bytes.size();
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
  for (size_t i = start; i < size; ++i) {
    const char ch = bytes[i];
    if (!IsSingleChar(ch, i) || (ch != '\t' && ch != '\n')) continue;
    if (++cells == ConfRow::CFG_MAX_FIELD_COUNT) throw DataError(Format("more than {0} cells", cells - 1));
    row._starts[cells] = bytes + i + 1;
    if (ch == '\t') continue;
    if (flag & (kEscapesTab | kEscapesLineFeed)) DecodeEscapes(bytes + start, i - start, flag);
    row._size = cells;
    _position = i + 1;
    return true;
  }
  _position = size;
  return false;
}

}  // namespace vostrel
