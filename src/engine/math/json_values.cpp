/*
 * Reads vectors, rectangles and colours from JSON arrays of an exact length, with text as a second
 * form for colours.
 */
#include "engine/math/json_values.h"

#include <array>

#include "engine/base/format.h"

namespace vostrel {
namespace {

template <size_t Count>
std::array<float, Count> ReadNumbers(const JsonView& json) {
  const std::vector<JsonView> items = json.Items();
  // The count is checked before any item is read, so the loop below stays within `items`, and
  // extra numbers are an error too.
  if (items.size() != Count) json.Fail(Format("expected {0} numbers", Count));
  std::array<float, Count> numbers;
  for (size_t i = 0; i < Count; ++i) numbers[i] = items[i].AsFloat();
  return numbers;
}

}  // namespace

Vector2 ReadVector2(const JsonView& json) {
  const auto [x, y] = ReadNumbers<2>(json);
  return {x, y};
}

Vector4 ReadVector4(const JsonView& json) {
  const auto [x, y, z, w] = ReadNumbers<4>(json);
  return {x, y, z, w};
}

Rect ReadRect(const JsonView& json) {
  const auto [x, y, width, height] = ReadNumbers<4>(json);
  return {x, y, width, height};
}

Color ReadColor(const JsonView& json) {
  if (json.IsString()) {
    const std::optional<Color> color = ParseColor(json.AsString());
    if (!color) json.Fail("expected a colour");
    return *color;
  }
  // Three numbers leave alpha at its default of 1. Any other count goes on to the four-number
  // form, so five numbers fail with "expected 4 numbers".
  if (json.Items().size() == 3) {
    const auto [r, g, b] = ReadNumbers<3>(json);
    return {r, g, b};
  }
  const auto [r, g, b, a] = ReadNumbers<4>(json);
  return {r, g, b, a};
}

}  // namespace vostrel
