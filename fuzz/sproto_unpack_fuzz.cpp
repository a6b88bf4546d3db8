// Unpacking takes any bytes, and undoes packing.

#include <cstdlib>

#include "engine/wire/sproto.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vostrel;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string packed, plain;
  try {
    SprotoUnpack(input, plain);
  } catch (const WireError&) {
  }
  SprotoPack(input, packed);
  SprotoUnpack(packed, plain);
  // Packing works in groups of eight bytes, so the result comes back padded with zeros: 13 bytes
  // of input return as 16, while 16 stay 16.
  if (plain != std::string(input) + std::string((8 - size % 8) % 8, '\0')) std::abort();
  return 0;
}
