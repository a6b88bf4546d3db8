#include "engine/base/names.h"

namespace vostrel::detail {
namespace {

std::string_view Unqualified(std::string_view name) { return name.substr(name.find_last_of(": ") + 1); }

}  // namespace

// g++ writes "... [with T = a::B<c>]" and clang "... [T = a::B<c>]".
std::string_view TypeNameIn(const char* signature) {
  std::string_view text = signature;
  text.remove_prefix(text.find("T = ") + 4);
  return Unqualified(text.substr(0, text.find_first_of("<]")));
}

// g++ writes "Values = {a::E::X, (a::E)1}]" and clang the same in angle brackets: a cast marks a value with no name.
std::span<const EnumEntry> EnumEntriesIn(const char* signature, int first, std::span<EnumEntry> room) {
  std::string_view text = signature;
  text.remove_prefix(text.find("Values = ") + 10);
  text.remove_suffix(2);
  size_t count = 0;
  for (size_t i = 0; i < room.size(); ++i) {
    const std::string_view item = text.substr(0, text.find(','));
    text.remove_prefix(item.size() < text.size() ? item.size() + 1 : item.size());
    const std::string_view name = Unqualified(item);
    const bool isNumber = name.find(')') != std::string_view::npos || name.find_first_of("-0123456789") == 0;
    if (!isNumber) room[count++] = {name.data(), name.size(), first + static_cast<int>(i)};
  }
  return room.first(count);
}

}  // namespace vostrel::detail
