#pragma once

#include <string>

namespace vostrel {

/// What the Android kit tells of the device. Memory is in megabytes. A failed call throws `JavaError`.
class AndroidUtils {
 public:
  static std::string GetCPU();
  static int GetTotalUssMemory();
  static int GetAvailMemory();
  static int GetTotalPssMemory();
  static int GetTotalMemory();
};

/// Compares the device with the least that the game needs.
class DeviceCheck {
 public:
  static constexpr int LowCoreNum = 1;
  static constexpr int LowMemorySize = 700;
  static constexpr int LowEneterMemorySize = 300;
  static constexpr int LowWidth = 800;
  static constexpr int LowHeight = 480;

  /// All the checks; logs an error when one fails.
  static bool CheckCurrentDevice();
  static bool CheckMemory();
  static bool CheckCPU();
  static bool CheckResolution();
  static bool CheckAvailMemory();
  static bool IsHuaWeiDevices();

  /// What the last checks measured.
  static inline int cpuCoreNum = 0;
  static inline int sysMemorySize = 0;
  static inline int width = 0;
  static inline int height = 0;
};

}  // namespace vostrel
