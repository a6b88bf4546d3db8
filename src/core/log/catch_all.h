#pragma once

#include <exception>
#include <string_view>

#include "core/log/log.h"
#include "engine/base/engine_log.h"

namespace vostrel {

/// Runs the body of the engine callback `callbackName`. An exception becomes an error line tagged with `Tag`, and
/// false.
template <class Tag, class Body>
bool CatchAll(std::string_view callbackName, Body&& body) {
  try {
    body();
    return true;
  } catch (const std::exception& exception) {
    // A C++ exception carries no stack trace; a script's error has its own in the message.
    Logger::Err<Tag>("{0} occur exception: {1}:{2}, \n Stacktrace:", callbackName, ExceptionTypeName(exception),
                     ScriptText::Of(exception));
    return false;
  }
}

}  // namespace vostrel
