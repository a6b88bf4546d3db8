#pragma once

#include <string>

#include "support/folders.h"

namespace vostrel {

/// What a hostile data folder may hold where a file belongs. Each fails the running test when it cannot be made.
void MakeFifo(const std::string& path);
/// A bound socket that nobody listens on.
void MakeSocket(const std::string& path);

/// A folder beside the data folder, which the client must never read, write, rename or delete: it holds one file,
/// `secret`, which says "kept".
struct Outside {
  TempFolder folder;
  std::string secret = folder.Write("outside/secret", "kept");

  void ExpectUntouched() const;
};

}  // namespace vostrel
