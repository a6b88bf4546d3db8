#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/config_split_info.h"
#include "engine/base/delegate.h"

namespace vostrel {

/// Column name to column position.
using ColumnMap = std::map<std::string, int, std::less<>>;
using ReadConfigDataDelegate = Delegate<void(const std::vector<std::string>& cells, const ColumnMap& columns)>;

/// Reads table files as rows of texts, with the columns named by the header line. These files lie in the resource tree
/// under their own names and have escapes of two bytes (docs/formats.md). An empty callback gets no rows.
class TabConfReader {
 public:
  /// Reads the whole of "Config/<fileName>".
  static void ReadConf(std::string_view fileName, const ReadConfigDataDelegate& reader, ColumnMap& columns);
  /// Reads a file or one slice of it, and fills `columns` if it is empty. A slice that ends before it starts raises a
  /// `DataError`; every other fault is logged.
  static void ReadConf(std::string_view fullName, const std::optional<FilePos>& slice,
                       const ReadConfigDataDelegate& reader, ColumnMap& columns);

  /// Parses rows without a header. They end at LF, CR, CR LF or the end of the text; empty ones are skipped.
  static void ReadConfText(std::string_view text, const ReadConfigDataDelegate& reader, const ColumnMap& columns);
  /// Parses rows without a header. They end at LF alone; an unfinished last one is dropped.
  static void ReadConfBytes(std::string_view bytes, const ReadConfigDataDelegate& reader, const ColumnMap& columns);

  static void DecodeEscape(std::string& cell, bool hasTab, bool hasLineFeed);
};

}  // namespace vostrel
