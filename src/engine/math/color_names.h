#pragma once

#include <optional>
#include <string_view>

#include "engine/math/color.h"

namespace vostrel {

/// The colour of a lower-case name such as "red".
std::optional<Color> NamedColor(std::string_view name);

}  // namespace vostrel
