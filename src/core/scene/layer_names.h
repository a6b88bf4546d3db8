#pragma once

#include <string_view>

namespace vostrel {

/// The game's object layers. They have their numbers from the start of the process.
struct LayerNames {
  static constexpr std::string_view Default = "Default";
  static constexpr std::string_view Avatar = "Avatar";    ///< The local player's entity.
  static constexpr std::string_view Player = "Player";    ///< Heroes and buildings.
  static constexpr std::string_view Monster = "Monster";  ///< Monsters and traps.
  static constexpr std::string_view Obstacle = "Obstacle";
  static constexpr std::string_view Preview = "Preview";  ///< Models shown inside windows.
  static constexpr std::string_view SceneObj = "SceneObj";
  static constexpr std::string_view Terrain = "Terrain";
  static constexpr std::string_view UI = "UI";
  static constexpr std::string_view InactiveUI = "InactiveUI";  ///< Hidden windows.
};

/// The sorting layers of the world.
struct SortingDefs {
  static constexpr std::string_view DEFAULT_LAYER = "Default";
  static constexpr std::string_view OBJECT_LAYER = "Objects";  ///< Entities, effects, projectiles and traps.
  static constexpr int OBJECT_DEFAULT_ORDER = 0;
};

}  // namespace vostrel
