/*
 * Unpacks arbitrary bytes as an archive into a folder nested in a temporary one, then removes that
 * folder and aborts if anything is left beside it, since an entry then escaped its target.
 */
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "core/log/log.h"
#include "res/update/update_archive.h"
#include "support/folders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vostrel;
  namespace fs = std::filesystem;
  Logger::SetLogLevel(Loglevels::None);
  static const TempFolder outer;
  const std::string inner = outer / "inner";
  try {
    UnpackArchive({reinterpret_cast<const char*>(data), size}, "password", inner);
  } catch (const std::runtime_error&) {
    // A refusal is the right answer to most inputs.
  }
  fs::remove_all(inner);
  if (!fs::is_empty(outer.path())) std::abort();
  return 0;
}
