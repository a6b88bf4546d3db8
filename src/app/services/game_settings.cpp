/*
 * Stores fixed values in the host's shared settings, including quality level 3 for `High`, and
 * targets 30 frames a second.
 */
#include "app/services/game_settings.h"

#include "engine/host/host_settings.h"
#include "engine/loop/application.h"

namespace vostrel {

void GameSettings::InitGameSet() {
  HostSettings& settings = HostSettings::Current();
  settings.runsInBackground = true;
  settings.keepsScreenAwake = true;
  settings.qualityLevel = static_cast<int>(DeviceLevel());
  Application::SetTargetFrameRate(30);
}

}  // namespace vostrel
