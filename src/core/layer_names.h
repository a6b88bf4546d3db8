#pragma once

#include <string_view>

namespace vostrel {

/// The game's object layers. The engine knows them all from before the program's first line.
struct LayerNames {
  /// All that the main camera sees while the world is hidden.
  static constexpr std::string_view Default = "Default";
  static constexpr std::string_view Avatar = "Avatar";
  /// Heroes and buildings.
  static constexpr std::string_view Player = "Player";
  /// Monsters and traps.
  static constexpr std::string_view Monster = "Monster";
  static constexpr std::string_view Obstacle = "Obstacle";
  /// The models that windows show.
  static constexpr std::string_view Preview = "Preview";
  static constexpr std::string_view SceneObj = "SceneObj";
  static constexpr std::string_view Terrain = "Terrain";
  static constexpr std::string_view UI = "UI";
  /// Hidden windows.
  static constexpr std::string_view InactiveUI = "InactiveUI";
};

/// The sorting layers of the world.
struct SortingDefs {
  static constexpr std::string_view DEFAULT_LAYER = "Default";
  /// Entities, effects, projectiles and traps.
  static constexpr std::string_view OBJECT_LAYER = "Objects";
  static constexpr int OBJECT_DEFAULT_ORDER = 0;
};

}  // namespace vostrel
