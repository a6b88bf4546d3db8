/*
 * Looks colour names up in a small fixed table by linear search.
 */
#include "engine/math/color_names.h"

#include <utility>

namespace vostrel {
namespace {

// Both spellings of gray are listed. Yellow is not pure {1, 1, 0}: its green is about 0.92 and its
// blue about 0.016.
constexpr std::pair<std::string_view, Color> kNamedColors[] = {
    {"black", Color::kBlack},
    {"blue", {0, 0, 1, 1}},
    {"clear", Color::kClear},
    {"cyan", {0, 1, 1, 1}},
    {"gray", {0.5f, 0.5f, 0.5f, 1}},
    {"green", {0, 1, 0, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"red", {1, 0, 0, 1}},
    {"white", Color::kWhite},
    {"yellow", {1, 235 / 255.0f, 4 / 255.0f, 1}},
};

}  // namespace

// The comparison is exact, so "Red" finds nothing.
std::optional<Color> NamedColor(std::string_view name) {
  for (const auto& [known, color] : kNamedColors) {
    if (known == name) return color;
  }
  return std::nullopt;
}

}  // namespace vostrel
