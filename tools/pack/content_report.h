#pragma once

#include <string>
#include <vector>

namespace vostrel {

/// What the checks of a source tree found, each in one line that says what and where. An error keeps the package from
/// being written; a warning does not.
struct ContentReport {
  std::vector<std::string> errors;
  std::vector<std::string> warnings;
};

}  // namespace vostrel
