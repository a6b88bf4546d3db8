#include "core/layer_names.h"

#include <initializer_list>

#include "engine/scene/layers.h"

namespace vostrel {
namespace {

constexpr int kFirstGameLayer = 8;

// Templates name layers and look-ups remember their misses, so this cannot wait for a stage of the start-up.
const struct LayerRegistration {
  LayerRegistration() {
    int layer = kFirstGameLayer;
    for (const std::string_view name :
         {LayerNames::Avatar, LayerNames::Player, LayerNames::Monster, LayerNames::Obstacle, LayerNames::Preview,
          LayerNames::SceneObj, LayerNames::Terrain, LayerNames::InactiveUI}) {
      Layers::SetName(layer++, name);
    }
  }
} kRegistration;

}  // namespace
}  // namespace vostrel
