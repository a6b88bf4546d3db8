/*
 * Measures the device through the engine and, for some memory figures, through static methods of a
 * Java class, and compares the results with fixed minimums. `CheckCurrentDevice` tests the
 * hardware first and the free memory last, with a separate error for each.
 */
#include "app/services/device_check.h"

#include "core/text/basic_ext.h"
#include "engine/base/ascii.h"
#include "engine/base/engine_log.h"
#include "engine/base/numbers.h"
#include "engine/host/device.h"
#include "engine/host/java_bridge.h"
#include "engine/render/screen.h"

namespace vostrel {
namespace {

template <class Result>
Result CallKit(std::string_view method) {
  static const JavaObject activity = JavaBridge::Current().CurrentActivity();
  // `Result` has to be the type that the Java method gives back, because `std::get` throws on a
  // different one.
  return std::get<Result>(JavaBridge::Current().CallStatic("com.zarkam.kit.VostrelRpgKit", method, {activity}));
}

}  // namespace

std::string AndroidUtils::GetCPU() { return CallKit<std::string>("getCPU"); }
int AndroidUtils::GetTotalUssMemory() { return SaturatingInt(CallKit<float>("getTotalUssMemory")); }
int AndroidUtils::GetAvailMemory() { return SaturatingInt(CallKit<float>("getAvailMemory")); }
int AndroidUtils::GetTotalPssMemory() { return SaturatingInt(CallKit<float>("getTotalPssMemory")); }
int AndroidUtils::GetTotalMemory() { return Device::systemMemorySize(); }

bool DeviceCheck::CheckCurrentDevice() {
  // The first failure ends the chain, so the fields of the checks after it keep their earlier
  // values.
  if (!CheckMemory() || !CheckCPU() || !CheckResolution()) {
    EngineLog::Error("当前设备硬件过低");
    return false;
  }
  if (!CheckAvailMemory()) {
    EngineLog::Error("当前可用内存过低");
    return false;
  }
  return true;
}

bool DeviceCheck::CheckMemory() {
  sysMemorySize = Device::systemMemorySize();
  return sysMemorySize >= LowMemorySize;
}

bool DeviceCheck::CheckCPU() {
  cpuCoreNum = Device::processorCount();
  return cpuCoreNum >= LowCoreNum;
}

bool DeviceCheck::CheckResolution() {
  width = Screen::width();
  height = Screen::height();
  // Width and height are not interchangeable: 800 by 480 passes, 480 by 800 fails.
  return width >= LowWidth && height >= LowHeight;
}

// Exactly 300 fails here, while the other checks accept their minimum.
bool DeviceCheck::CheckAvailMemory() { return AndroidUtils::GetAvailMemory() > LowEneterMemorySize; }

bool DeviceCheck::IsHuaWeiDevices() { return BasicExt::StartsWithOpt(Lowered(Device::model()), "huawei"); }

}  // namespace vostrel
