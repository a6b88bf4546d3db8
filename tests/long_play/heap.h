#pragma once

#include <cstdint>
#include <map>
#include <typeinfo>

namespace vostrel {

/// What `operator new` has handed out and not got back. Linking this file replaces that operator.
struct HeapContents {
  static HeapContents Take();

  /// The objects of that class and of those derived from it.
  int64_t CountOf(const std::type_info& base) const;

  int64_t blocks = 0;
  int64_t bytes = 0;
  /// The objects of this program's classes with virtual functions, by their exact class. Finding them by their
  /// virtual tables spares the client a counter in every service.
  std::map<const std::type_info*, int64_t> objects;
};

}  // namespace vostrel
