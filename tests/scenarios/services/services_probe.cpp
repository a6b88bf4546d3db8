// Lets a scenario see the camera's mask and listen to the sound.

#include "app/services/camera_mgr.h"
#include "engine/audio/mixer.h"
#include "engine/lua/lua_binder.h"
#include "engine/render/camera.h"
#include "support/tone.h"

namespace vostrel {
namespace {

/// The frequency and the peak of the next tenth of a second of the mix.
std::pair<float, float> Hear() {
  const Heard heard(Mixer::Render(kToneSampleRate / 10));
  return {heard.hertz, heard.peak};
}

const LuaBinding kBinding([](LuaBinder& lua) {
  lua.Class("ServicesProbe")
      .Function("CullingMask", [] { return CameraMgr::mainCam()->cullingMask(); })
      .Function("OpenSpeaker", [] { return Mixer::OpenLoopback(kToneSampleRate); })
      .Function<&Hear>("Hear");
});

}  // namespace
}  // namespace vostrel
