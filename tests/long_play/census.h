#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace vostrel {

struct HeapContents;

struct Figure {
  std::string_view name;
  int64_t value = 0;
  /// How far it may wander without that being growth.
  int64_t slack = 0;
};

/// How much the running client holds of everything that could pile up. Always the same figures, in one order.
std::vector<Figure> TakeCensus(const HeapContents& heap);

}  // namespace vostrel
