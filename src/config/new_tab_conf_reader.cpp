#include "config/new_tab_conf_reader.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

}  // namespace

/// Finds the tabs and line feeds of a file, passing over UTF-8 sequences. Cells are short and rows long, so it marks
/// the separators and lead bytes of a whole block of bytes at once, and takes all the separators before a lead byte
/// or a line feed in one go.
class NewTabConfReader::SeparatorScan {
 public:
  SeparatorScan(std::string& bytes, size_t start) : _bytes(bytes.data()), _size(bytes.size()) { Load(start); }

  /// Looks at nothing before `at`, which is not before the last separator found.
  void PassTo(size_t at) {
    if (at - _block >= kBlockSize) return Load(at);
    _marks &= ~uint64_t{0} << (at - _block);
  }

  /// Records in `starts` where the cell after each separator starts, up to the next line feed, counting them in
  /// `cells`. Returns the line feed's position, or the size of the file when there is none. Inlined, its masks stay in
  /// registers.
  [[gnu::always_inline]] size_t NextLineFeed(char** starts, int& cells) {
    for (;;) {
      const uint64_t firstLead = _leads & _marks & (0 - (_leads & _marks));
      const uint64_t lineFeeds = _lineFeeds & _marks & (firstLead - 1);
      const uint64_t firstLineFeed = lineFeeds & (0 - lineFeeds);
      uint64_t separators = _marks & (firstLead - 1) & (firstLineFeed | (firstLineFeed - 1));
      _marks &= ~separators;
      for (char* const block = _bytes + _block + 1; separators != 0; separators &= separators - 1) {
        if (++cells == ConfRow::CFG_MAX_FIELD_COUNT) throw DataError(Format("more than {0} cells", cells - 1));
        starts[cells] = block + std::countr_zero(separators);
      }
      if (firstLineFeed != 0) return _block + std::countr_zero(firstLineFeed);
      if (firstLead != 0) {
        size_t at = _block + std::countr_zero(firstLead);
        NewTabConfReader::IsSingleChar(_bytes[at], at);
        PassTo(at + 1);
      } else if (_block + kBlockSize < _size) {
        Load(_block + kBlockSize);
      } else {
        return _size;
      }
    }
  }

 private:
  static constexpr size_t kBlockSize = 64;
  /// As wide as the vector registers that every processor of ours has.
  using Lanes = unsigned char __attribute__((vector_size(16)));

  /// One bit for each lane, from the lowest: whether it is set.
  template <class Mask>
  static uint64_t BitsOf(Mask lanes) {
#if defined(__SSE2__)
    return static_cast<unsigned>(_mm_movemask_epi8(std::bit_cast<__m128i>(lanes)));
#else
    static_assert(std::endian::native == std::endian::little);
    uint64_t words[2];
    std::memcpy(words, &lanes, sizeof words);
    // Each byte keeps a bit of its own, so the product adds them up in its top byte without carries.
    constexpr uint64_t kBitOfEach = 0x8040201008040201;
    constexpr uint64_t kEachByte = 0x0101010101010101;
    return ((words[0] & kBitOfEach) * kEachByte >> 56) | ((words[1] & kBitOfEach) * kEachByte >> 56 << 8);
#endif
  }

  void Load(size_t at) {
    unsigned char block[kBlockSize];
    if (at + kBlockSize <= _size) {
      std::memcpy(block, _bytes + at, kBlockSize);
    } else {
      std::memset(block, ' ', kBlockSize);
      if (at < _size) std::memcpy(block, _bytes + at, _size - at);
    }
    _marks = _leads = _lineFeeds = 0;
    for (size_t i = 0; i < kBlockSize; i += sizeof(Lanes)) {
      Lanes lanes;
      std::memcpy(&lanes, &block[i], sizeof lanes);
      const uint64_t leads = BitsOf(static_cast<Lanes>(lanes - 0xC0) < 0x38);
      const uint64_t lineFeeds = BitsOf(lanes == '\n');
      _leads |= leads << i;
      _lineFeeds |= lineFeeds << i;
      _marks |= (BitsOf(lanes == '\t') | lineFeeds | leads) << i;
    }
    _block = at;
  }

  char* _bytes;
  size_t _size;
  size_t _block = 0;
  /// Bytes from `_block` on that are not yet passed and are separators or UTF-8 lead bytes. The other two masks tell
  /// them apart, but may keep bits that are passed.
  uint64_t _marks = 0;
  uint64_t _leads = 0;
  uint64_t _lineFeeds = 0;
};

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
  SeparatorScan separators(_bytes, _position + 1);
  try {
    for (; count > 0 && ScanRow(row, separators); --count) {
      if (reader) reader(row);
    }
  } catch (const DataError& error) {
    throw DataError(Format("{0}: row {1}: {2}", _fileName, _rowNumber, error.what()));
  }
  return _position < _bytes.size();
}

bool NewTabConfReader::ScanRow(ConfRow& row, SeparatorScan& scan) {
  char* const bytes = _bytes.data();
  const size_t size = _bytes.size();
  if (_position >= size) return false;
  ++_rowNumber;
  const unsigned flag = static_cast<unsigned char>(bytes[_position]);
  const size_t start = _position + 1;
  // A copy of its own stays in registers, where the caller's would be written back at every separator.
  SeparatorScan separators = scan;
  separators.PassTo(start);
  int cells = 0;
  row._starts[0] = bytes + start;
  const size_t end = separators.NextLineFeed(row._starts.data(), cells);
  if (end == size) {
    _position = size;
    return false;
  }
  if (flag & (kEscapesTab | kEscapesLineFeed)) DecodeEscapes(bytes + start, end - start, flag);
  row._size = cells;
  row._fileName = _fileName;
  row._rowNumber = _rowNumber;
  _position = end + 1;
  scan = separators;
  return true;
}

}  // namespace vostrel
