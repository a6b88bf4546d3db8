#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/base/line_number.h"
#include "world/action/action_data.h"

namespace vostrel {

/// What a check of an action-set file is told as the file is read.
struct ActionSetChecks {
  /// Each fault, where the client would log a line or find it only when the action falls due: an action without a
  /// type or of a type that no action has, and a property of an unknown `ctype`, unreadable as its own, or of another
  /// than its action reads it as.
  FaultAt onFault;
  /// Each property of a known type that its action reads, at the offset of its element.
  std::function<void(const ActionSetData& set, const ActionData& action, std::string_view name, std::string_view value,
                     size_t offset)>
      onProperty;
};

/// The sets of an action-set file (docs/formats.md) that have an action element, in the file's order. The name is for
/// messages. Throws `DataError`. With `checks`, all of an array's elements are read, and the faults go to it instead of
/// the log.
std::vector<ActionSetData> ReadActionSets(std::string_view fileName, std::string_view text,
                                          const ActionSetChecks* checks = nullptr);

struct ActionDataPropertyParser {
  /// Stores one property in the action's bag as the type that `ctype` names. Throws `DataError` for a bad element of
  /// an array of numbers.
  /// A fault goes to `onFault` if given, as a text that says what the property holds.
  static void Parse(ActionData& action, const ActionSetData& setData, std::string_view name, std::string_view value,
                    std::string_view ctype, const std::function<void(const std::string&)>& onFault = {});
};

}  // namespace vostrel
