#include "core/scene/layer_names.h"

#include <initializer_list>

#include "engine/scene/layers.h"

namespace vostrel {
namespace {

constexpr int kFirstGameLayer = 8;

/// Templates may hold layer numbers and masks, so new names go at the end.
struct LayerNaming {
  LayerNaming() {
    int layer = kFirstGameLayer;
    for (const std::string_view name :
         {LayerNames::Avatar, LayerNames::Player, LayerNames::Monster, LayerNames::Obstacle, LayerNames::Preview,
          LayerNames::SceneObj, LayerNames::Terrain, LayerNames::InactiveUI}) {
      Layers::SetName(layer++, name);
    }
  }
} const kNaming;

}  // namespace
}  // namespace vostrel
