#include "pack/table_check.h"

#include "engine/base/format.h"
#include "engine/base/line_number.h"
#include "pack/package.h"

namespace vostrel {
namespace {

constexpr size_t kNowhere = std::string_view::npos;

size_t FindRowWithoutFlag(std::string_view table) {
  for (size_t end = table.find('\n'); end < table.size() - 1; end = table.find('\n', end + 1)) {
    if (const char flag = table[end + 1]; flag < '0' || flag > '3') return end + 1;
  }
  return kNowhere;
}

size_t FindUnendedRow(std::string_view table) {
  return table.find('\n') == kNowhere || table.ends_with('\n') ? kNowhere : table.size();
}

}  // namespace

std::vector<std::string> FindTableSlips(const std::string& source) {
  std::vector<std::string> slips;
  for (const TreeFile& file : ListTree(std::filesystem::path(source) / "data/Cfg")) {
    const std::string table = file.Read();
    const auto note = [&](size_t offset, std::string_view slip) {
      if (offset != kNowhere)
        slips.push_back(Format("{0}:{1}: {2}", file.path.string(), LineNumberAt(table, offset), slip));
    };
    note(table.find("\r\n"), "a carriage return is read as part of the row's last cell");
    note(FindRowWithoutFlag(table), "the row does not begin with a flag, such as 0, so its first byte is lost");
    note(FindUnendedRow(table), "the last row has no line feed, so it is dropped");
  }
  return slips;
}

}  // namespace vostrel
