#pragma once

#include <compare>
#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace vostrel {

/// The named sorting layers, back to front: the world's "Default" and "Objects", then those of the UI.
class SortingLayer {
 public:
  /// The layer's place in the order, or -1 for an unknown name.
  static int Find(std::string_view name);
};

/// Where something lies in the drawing order; the greater is drawn later.
struct SortingKey {
  int layer = 0;
  int order = 0;

  /// An unknown layer name counts as "Default".
  static SortingKey Of(std::string_view layerName, int order);

  friend auto operator<=>(const SortingKey&, const SortingKey&) = default;
};

/// A component that has a sorting layer and an order within it.
class SortedComponent : public Component {
 public:
  const std::string& sortingLayerName() const { return _sortingLayer; }
  void SetSortingLayerName(std::string_view name) { _sortingLayer = name; }

  int sortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }

  SortingKey sortingKey() const { return SortingKey::Of(_sortingLayer, _sortingOrder); }

  void Fields(FieldList& fields) override;

 private:
  std::string _sortingLayer = "Default";
  int _sortingOrder = 0;
};

/// Makes every renderer at and below its object one unit in the drawing order. Their own layers and orders then count
/// only among themselves. Groups nest.
class SortingGroup : public SortedComponent {};

}  // namespace vostrel
