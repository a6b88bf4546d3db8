#pragma once

#include <string_view>

namespace vostrel {

/// The names of the layers that cameras, lights and rays choose objects by. Layer 0 is "Default" and layer 5 "UI"; the
/// game names the others.
class Layers {
 public:
  static constexpr int kCount = 32;

  static void SetName(int layer, std::string_view name);
  /// The empty text for a layer without a name.
  static std::string_view NameOf(int layer);
  /// -1 when no layer has the name.
  static int Find(std::string_view name);
};

}  // namespace vostrel
