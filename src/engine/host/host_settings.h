#pragma once

#include <string>

#include "engine/base/immortal.h"

namespace vostrel {

/// How the host presents and runs the application.
struct HostSettings {
  static HostSettings& Current() { return Immortal<HostSettings>(); }

  /// The platform that the client says it runs on. The name is part of the update address.
  std::string platformName = "Android";
  int platformNumber = 11;

  /// Whether frames go on while the application is paused.
  bool runsInBackground = false;
  bool keepsScreenAwake = false;
  int qualityLevel = 0;
};

}  // namespace vostrel
