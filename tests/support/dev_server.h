#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

#include "support/folders.h"

namespace vostrel {

/// The real development server on a free loopback port, serving a temporary folder, for as long as this lives.
class DevServer {
 public:
  /// Returns once the server accepts connections. `options` go onto its command line. Another `program` in the
  /// checkout can take its place if it starts the same way.
  explicit DevServer(std::vector<std::string> options = {}, const std::string& program = "tools/devserver");
  ~DevServer() { Stop(); }

  /// As in "http://127.0.0.1:40123".
  const std::string& address() const { return _address; }
  int port() const { return std::stoi(_address.substr(_address.rfind(':') + 1)); }
  const TempFolder& root() const { return _root; }

  void Stop();

 private:
  TempFolder _root;
  std::string _address;
  pid_t _process = 0;
};

/// Writes a self-signed certificate for 127.0.0.1, with its key, and returns the file's path.
std::string MakeCertificate(const TempFolder& folder);

}  // namespace vostrel
