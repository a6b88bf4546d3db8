#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace vostrel {

class SceneObject;

/// Layers by name, and masks with bit n for layer n.
class LayerUtility {
 public:
  /// -1 for a name that is no layer. The first answer for a name stands for good.
  static int NameToLayer(std::string_view name);

  /// The mask of some layer numbers or names. Only a number's low five bits count, so an unknown name sets bit 31.
  template <class Range>
  static int OnlyIncluding(const Range& varLayer) {
    uint32_t mask = 0;
    for (const auto& layer : varLayer) mask |= 1u << (_Number(layer) & 31);
    return static_cast<int>(mask);
  }
  template <class T>
  static int OnlyIncluding(std::initializer_list<T> varLayer) {
    return OnlyIncluding<std::initializer_list<T>>(varLayer);
  }

  /// Does nothing for an absent root or an unknown layer, nor, even to its descendants, for a root already on the
  /// layer.
  static void SetLayer(SceneObject* root, int layerValue, bool isRecursively);
  static void SetLayer(SceneObject* root, std::string_view layerName, bool isRecursively) {
    SetLayer(root, NameToLayer(layerName), isRecursively);
  }

 private:
  static int _Number(int layer) { return layer; }
  static int _Number(std::string_view name) { return NameToLayer(name); }
};

}  // namespace vostrel
