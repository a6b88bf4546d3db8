#pragma once

#include <stdexcept>

namespace vostrel {

/// An error that a script raised. Its text, the script's message with its traceback, is the script's own words, so the
/// log never takes two such texts for one kind of line.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace vostrel
