#pragma once

#include <span>
#include <string_view>

namespace vostrel {

/// A property that an action type reads: its name, its `ctype`, and the table whose row it names by id, if it does.
struct ActionProperty {
  std::string_view name;
  std::string_view ctype;
  std::string_view table = {};
  /// An id of 0 or less names no row and means none.
  bool isOptional = false;
};

/// What the action type of that name reads of its element (docs/formats.md); empty for a type without a list.
std::span<const ActionProperty> ActionPropertiesOf(std::string_view typeName);
/// The names of the types that have a list.
std::span<const std::string_view> ActionTypesWithProperties();

}  // namespace vostrel
