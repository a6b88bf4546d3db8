#pragma once

#include <string_view>

#include "engine/math/vector.h"

namespace vostrel {

class Entity;
class UIBase;

/// Shows entities as icons in a container of a window: "own" for the avatar and "enemy" for all others, each turned
/// with its entity. The scripts only lend it the window; whoever wants icons adds the entities and calls `Update`.
class MiniMapMgr {
 public:
  static void Init();

  /// The window stays bound until `CloseMiniMapUI`, or until it is destroyed.
  static void InitMimiMapUI(UIBase& ui, std::string_view containerName);
  /// The icons belong to the window, and stay as they are.
  static void CloseMiniMapUI();

  /// Takes a free icon now, or a new one from the template "MiniMapItem" at the end of the frame.
  static void AddMimiMapElem(Entity* e);
  static void RemoveMimiMapElem(const Entity* e);
  /// Refreshes the icons in the call after the one that completes 0.1 s.
  static void Update(float deltaTime);

  /// Always the container's origin. It leaves the ground-plane direction from the avatar in `lastDirection`.
  static Vector2 WorldToMiniMapPos(Vector3 pos);
  static Vector2 lastDirection();
  /// The container's height when it was bound.
  static float miniMapRadius();
};

}  // namespace vostrel
