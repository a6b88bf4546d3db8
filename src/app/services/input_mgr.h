#pragma once

#include <cstdint>

#include "engine/base/signal.h"

namespace vostrel {

/// Turns the primary pointer into presses, releases and clicks on the game world, and finger drags into the event
/// `CS_OnTwoFingetMove`. A press that begins over the UI is left to the UI.
class InputMgr {
 public:
  using OnMouseButtonHandler = Action;

  /// A click's longest press, in milliseconds of the pausable clock.
  static constexpr std::int64_t CLICK_TIME = 500;
  /// The squared world distance between a click's press and release stays below this.
  static constexpr float CLICK_DIS = 1;

  static void Init();
  static void Update();

  static Signal<>& onButtonDown();
  static Signal<>& onButtonUp();
  /// Only under an orthographic main camera.
  static Signal<>& onClick();
};

}  // namespace vostrel
