// Loads a glTF model, text or binary, and plays its first clip.

#include <cstdint>

#include "template_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vostrel::LoadAndRun(".gltf", {reinterpret_cast<const char*>(data), size});
  return 0;
}
