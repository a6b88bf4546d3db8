// Lets a scenario see how the world is viewed, lit and loaded, and do what only native code does.

#include <algorithm>

#include "app/services/camera_mgr.h"
#include "engine/audio/audio_source.h"
#include "engine/lua/lua_binder.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/scene/scene_object.h"
#include "res/load/res_mgr.h"
#include "world/entity/entity_cmds.h"
#include "world/entity/entity_mgr.h"
#include "world/scene_mgr.h"

namespace vostrel {
namespace {

/// Whether the main camera is on, whether it is orthographic, and its size or its field of view.
std::tuple<bool, bool, float> View() {
  const Camera& camera = *CameraMgr::mainCam();
  return {camera.enabled(), camera.orthographic(),
          camera.orthographic() ? camera.orthographicSize() : camera.fieldOfView()};
}

/// The light's mask and the reach of its shadows, each 0 when off.
std::pair<int, float> Lighting() {
  return {Light::current() ? Light::current()->cullingMask() : 0,
          Light::shadowsEnabled() ? Light::shadowDistance() : 0};
}

/// How many of the sound service's sources are playing, and how many there are.
std::pair<int, int> Sounding() {
  const SceneObject* listener = SceneObject::FindActive("Sounds");
  if (!listener) return {0, 0};
  const auto sources = listener->GetComponentsInChildren<AudioSource>();
  const auto playing = std::ranges::count_if(sources, [](const AudioSource* source) { return source->isPlaying(); });
  return {static_cast<int>(playing), static_cast<int>(sources.size())};
}

const LuaBinding kBinding([](LuaBinder& lua) {
  lua.Class("WorldProbe")
      .Function<&View>("View")
      .Function<&Lighting>("Lighting")
      .Function<&Sounding>("Sounding")
      .Function("ScreenPoint",
                [](float x, float y, float z) {
                  return CameraMgr::WorldToScreenPoint({x, y, z});
                })
      .Function("IsBundleOpen", [](std::string_view name) { return ResMgr::GetCachedBundle(name) != nullptr; })
      .Function("Entities", [] { return static_cast<int>(EntityMgr::Instance().entityList().size()); })
      .Function("SendEmptyAvatarCmd", [] { CmdUtility::GetCmd<CreateAvatarCmd>()->Call(); })
      .Function("SetGroundHeight", [](float height) { SceneMgr::curSceneInfo().height = height; });
});

}  // namespace
}  // namespace vostrel
