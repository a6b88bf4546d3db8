/*
 * Lowers A to Z and leaves other bytes alone, UTF-8 included; trimming narrows the view without
 * copying, so the result lives only as long as the text.
 */
#include "engine/base/ascii.h"

namespace vostrel {

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered)
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
  return lowered;
}

std::string_view Trimmed(std::string_view text, std::string_view characters) {
  const size_t first = text.find_first_not_of(characters);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(characters) + 1 - first);
}

}  // namespace vostrel
