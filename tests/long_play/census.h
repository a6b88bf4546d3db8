#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace vostrel {

struct HeapContents;

struct Figure {
  std::string_view name;
  int64_t value = 0;
  /// How far it may wander without that being growth.
  int64_t slack = 0;
};

/// A plain value, so that keeping one for each round adds nothing to the heap.
using Census = std::array<Figure, 16>;

/// How much the running client holds of everything that could pile up. Always the same figures, in one order.
Census TakeCensus(const HeapContents& heap);

}  // namespace vostrel
