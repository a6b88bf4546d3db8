#pragma once

#include <string_view>

#include "res/text_operation.h"

namespace vostrel {

/// Reads data files by the names that they have in the source tree.
class ResHelper {
 public:
  /// The descrambled data file of a path, which may be empty, and a name without extension.
  [[nodiscard]] static TextOperation& LoadTextBytes(std::string_view astPath, std::string_view astName);
  /// The same for a name that carries its extension.
  [[nodiscard]] static TextOperation& LoadTextBytesBySuffix(std::string_view astPath, std::string_view astName,
                                                            std::string_view suffix);
};

}  // namespace vostrel
