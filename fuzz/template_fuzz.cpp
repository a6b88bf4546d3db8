// Loads any JSON asset.

#include <cstdint>

#include "template_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // LoadAndRun files the bytes as x.json and loads them as x.
  vostrel::LoadAndRun(".json", {reinterpret_cast<const char*>(data), size});
  return 0;
}
