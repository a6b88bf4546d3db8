/*
 * Keeps the slices of a table file in order of registration, and a queue of the unread ones of the
 * kind chosen at construction. Add feeds both lists. The lookups search the first and mark
 * nothing, so a caller reports such reads through HasRead.
 */
#include "config/config_split_info.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/format.h"

namespace vostrel {

void ConfigSplitInfo::AddTypeRang(int type, int startPos, int endPos) {
  if (GetPosByType(type)) throw std::invalid_argument(Format("the type {0} has a slice already", type));
  Add({startPos, endPos, type}, EMConfigSpliteType::SPLITE_TYPE);
}

void ConfigSplitInfo::AddValueRang(int startValue, int endValue, int startPos, int endPos) {
  Add({startPos, endPos, ValueRang{startValue, endValue}}, EMConfigSpliteType::SPLITE_VALUE);
}

std::optional<FilePos> ConfigSplitInfo::GetPosByType(int type) const {
  const auto found = std::ranges::find(_slices, SliceKey(type), &FilePos::key);
  if (found == _slices.end()) return std::nullopt;
  return *found;
}

// Ranges may overlap: with 1 to 10 registered before 10 to 20, the value 10 gives the first.
std::optional<FilePos> ConfigSplitInfo::GetPosByValue(int value) const {
  for (const FilePos& slice : _slices) {
    const ValueRang* range = std::get_if<ValueRang>(&slice.key);
    if (range && range->start <= value && value <= range->end) return slice;
  }
  return std::nullopt;
}

std::optional<FilePos> ConfigSplitInfo::GetUnreadPos() {
  if (_unread.empty()) return std::nullopt;
  const FilePos oldest = _unread.front();
  _unread.erase(_unread.begin());
  return oldest;
}

// A range must match in both ends. A key that is not in the queue is ignored.
void ConfigSplitInfo::HasRead(const SliceKey& key) {
  const auto found = std::ranges::find(_unread, key, &FilePos::key);
  if (found != _unread.end()) _unread.erase(found);
}

void ConfigSplitInfo::Add(const FilePos& slice, EMConfigSpliteType kind) {
  _slices.push_back(slice);
  if (kind == _splitType) _unread.push_back(slice);
}

}  // namespace vostrel
