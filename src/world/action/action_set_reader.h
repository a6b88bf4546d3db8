#pragma once

#include <string_view>
#include <vector>

#include "world/action/action_data.h"

namespace vostrel {

/// The sets of an action-set file (docs/formats.md) that have an action element, in the file's order. The name is for
/// messages. Throws `DataError`.
std::vector<ActionSetData> ReadActionSets(std::string_view fileName, std::string_view text);

struct ActionDataPropertyParser {
  /// Stores one property in the action's bag as the type that `ctype` names. Throws `DataError` for a bad element of
  /// an array of numbers.
  static void Parse(ActionData& action, const ActionSetData& setData, std::string_view name, std::string_view value,
                    std::string_view ctype);
};

}  // namespace vostrel
