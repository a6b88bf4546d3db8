// Any bytes as a table file: both readers and every cell syntax either take them or raise a DataError.

#include <cstdint>

#include "config/new_byte_converter.h"
#include "config/tab_conf_reader.h"
#include "engine/base/json.h"

namespace vostrel {
namespace {

template <class T>
void Convert(std::string_view cell) {
  // A block of exactly the cell's size, so that the sanitizer sees a converter stray into its neighbours.
  const std::vector<char> copy(cell.begin(), cell.end());
  try {
    NewByteConverter::To<T>({copy.data(), copy.size()});
  } catch (const DataError&) {
  }
}

template <class... Types>
void ConvertEachCell(const ConfRow& row) {
  for (int i = 0; i < row.size(); ++i) (Convert<Types>(row.GetFieldByteRange(i)), ...);
}

void Read(std::string_view bytes) {
  try {
    NewTabConfReader("fuzz", std::string(bytes))
        .ReadRows(SIZE_MAX, &ConvertEachCell<bool, int, uint64_t, float, Vector2, IntPair, std::vector<Vector3>,
                                             std::vector<std::vector<int>>, CellDict<std::string, std::string>,
                                             CellDict<int, std::vector<int>>>);
  } catch (const DataError&) {
  }
  TabConfReader::ReadConfText(bytes, nullptr, {});
  if (bytes.size() > 1) TabConfReader::ReadConfBytes(bytes, nullptr, {});
}

}  // namespace
}  // namespace vostrel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vostrel::Read({reinterpret_cast<const char*>(data), size});
  return 0;
}
