#pragma once

#include <string>
#include <vector>

namespace vostrel {

/// What a text editor easily does to a table, and the client then reads as something else without a word. One line for
/// each kind of slip in each table of the source tree, naming where it first occurs.
std::vector<std::string> FindTableSlips(const std::string& source);

}  // namespace vostrel
