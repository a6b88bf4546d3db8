#pragma once

namespace vostrel {

enum class GameRenderQuality { None, Low, Medium, High, VeryHigh };

/// The engine settings that the game always runs with.
class GameSettings {
 public:
  static void InitGameSet();

  static GameRenderQuality DeviceLevel() { return GameRenderQuality::High; }
  /// A low-level device keeps fewer hidden windows and skips some animations. No device counts as one.
  static bool IsLowDeviceLevel() { return false; }
};

}  // namespace vostrel
