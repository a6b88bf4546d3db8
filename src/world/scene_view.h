#pragma once

// How a scene is seen: what its row says of the main camera and the main light.

namespace vostrel {

struct SceneCfg;

void InitSceneCam(const SceneCfg& cfg);
/// The main light is on the active object tagged "MainLight".
void InitLightAndShadows(const SceneCfg& cfg);

}  // namespace vostrel
