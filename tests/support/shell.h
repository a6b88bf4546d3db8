/*
 * Runs a shell command to its end and returns its exit status with what it printed.
 */
#pragma once

#include <cstdio>
#include <string>

#include <sys/wait.h>

namespace vostrel {

struct Outcome {
  int status;
  /// Both streams.
  std::string output;
};

inline Outcome RunShell(const std::string& command) {
  // The braces make the redirection cover a whole list of commands, not just the last.
  FILE* pipe = popen(("{ " + command + "; } 2>&1").c_str(), "r");
  std::string output;
  for (int byte = 0; (byte = std::fgetc(pipe)) != EOF;) output += static_cast<char>(byte);
  const int status = pclose(pipe);
  // A shell ended by a signal has no exit status and gives -1.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

}  // namespace vostrel
