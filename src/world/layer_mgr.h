#pragma once

#include "core/scene/layer_names.h"
#include "core/scene/layer_utility.h"

namespace vostrel {

/// The world's layer service: numbers and masks by name, and the layers of whole object trees.
class LayerMgr : public LayerUtility {
 public:
  template <class Range>
  static int MakeMask(const Range& layers) {
    return OnlyIncluding(layers);
  }
  template <class T>
  static int MakeMask(std::initializer_list<T> layers) {
    return OnlyIncluding(layers);
  }
};

}  // namespace vostrel
