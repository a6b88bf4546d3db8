/*
 * Keeps one table of layer names for the whole program and searches it in index order.
 */
#include "engine/scene/layers.h"

#include <array>
#include <string>

#include "engine/base/immortal.h"

namespace vostrel {
namespace {

struct LayerNames {
  std::array<std::string, Layers::kCount> names{"Default", "", "", "", "", "UI"};
};

}  // namespace

// `at` throws `std::out_of_range` for a layer outside 0 to 31.
void Layers::SetName(int layer, std::string_view name) { Immortal<LayerNames>().names.at(layer) = name; }

std::string_view Layers::NameOf(int layer) {
  return layer >= 0 && layer < kCount ? Immortal<LayerNames>().names[layer] : std::string_view();
}

int Layers::Find(std::string_view name) {
  // The empty name is ruled out, as it would match the first unnamed layer. Of equal names the
  // lowest layer wins.
  for (int layer = 0; layer < kCount && !name.empty(); ++layer) {
    if (NameOf(layer) == name) return layer;
  }
  return -1;
}

}  // namespace vostrel
