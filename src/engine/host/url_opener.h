#pragma once

#include <string_view>

namespace vostrel {

/// Hands an address to the system's opener, as one argument and never through a shell. One that the opener could take
/// for anything but an address is refused with an error line.
void OpenInSystem(std::string_view url);

}  // namespace vostrel
