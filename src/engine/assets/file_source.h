#pragma once

#include <string>
#include <vector>

namespace vostrel {

/// A fixed set of files that any thread may read.
class FileSource {
 public:
  virtual ~FileSource() = default;

  virtual std::vector<std::string> List() const = 0;
  /// Throws when the file is absent or cannot be read.
  virtual std::string Read(const std::string& path) const = 0;
};

}  // namespace vostrel
