/*
 * Ranks drawing by a layer's place in a fixed table, then by the order within it. Components store
 * the layer's name and look it up whenever their key is asked for.
 */
#include "engine/render/sorting.h"

#include <algorithm>
#include <array>

#include "engine/scene/fields.h"

namespace vostrel {
namespace {

constexpr auto kLayers = std::to_array<std::string_view>({"Default", "Objects", "Billboard", "Inter", "Home", "Normal",
                                                          "Info", "Popup", "Tips", "Loading", "Drag", "Debug"});

const ComponentRegistration<SortingGroup> kRegistration{"SortingGroup"};

}  // namespace

int SortingLayer::Find(std::string_view name) {
  const auto* found = std::ranges::find(kLayers, name);
  return found == kLayers.end() ? -1 : static_cast<int>(found - kLayers.begin());
}

SortingKey SortingKey::Of(std::string_view layerName, int order) {
  // "Popup" is at 7, so its key is {7, order}; the -1 of an unknown name is raised to 0.
  return {std::max(SortingLayer::Find(layerName), 0), order};
}

void SortedComponent::Fields(FieldList& fields) {
  fields("sortingLayer", _sortingLayer);
  fields("sortingOrder", _sortingOrder);
}

}  // namespace vostrel
