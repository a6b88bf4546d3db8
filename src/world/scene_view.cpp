/*
 * Carries the camera and light columns of a scene row over to the engine. The camera part enables
 * the main camera and picks a perspective or an orthographic view; the light part sets the light,
 * then the shadows that depend on it. A missing camera or light is passed over without an error.
 */
#include "world/scene_view.h"

#include "app/services/cam_slider.h"
#include "app/services/camera_mgr.h"
#include "config/tables/scene_tables.h"
#include "core/scene/layer_utility.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"

namespace vostrel {

void InitSceneCam(const SceneCfg& cfg) {
  CameraMgr::SetMainCamEnable(true);
  Camera* camera = CameraMgr::mainCam();
  if (!camera) return;
  camera->transform()->SetPosition(cfg.camPos);
  camera->transform()->SetEulerAngles(cfg.camRotation);
  const bool isPerspective = cfg.camType == 1;
  camera->SetOrthographic(!isPerspective);
  if (isPerspective) return camera->SetFieldOfView(cfg.camView);

  const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
  // Fitting the width divides by the aspect: a `camView` of 10 on 1920 by 1080 gives 5.625, and a
  // wider screen gives less.
  camera->SetOrthographicSize(cfg.isOrthFitWidth == 1 ? cfg.camView / aspect : cfg.camView);
  camera->object()->GetOrAddComponent<CamXYSlider>()->SetCamInitPos(cfg.camPos);
}

void InitLightAndShadows(const SceneCfg& cfg) {
  const SceneObject* holder = Scenes::FindTagged("MainLight");
  Light* light = holder ? holder->GetComponent<Light>() : nullptr;
  // An empty mask in the row switches the light off.
  const bool isLit = light && !cfg.lightCullingMask.empty();
  if (light) light->SetEnabled(isLit);
  if (isLit) light->SetCullingMask(LayerUtility::OnlyIncluding(cfg.lightCullingMask));

  // Without a lit main light there are no shadows, whatever the row says.
  const bool hasShadows = isLit && cfg.disabledShadows == 1;
  Light::SetShadowsEnabled(hasShadows);
  if (hasShadows) Light::SetShadowDistance(cfg.shadowDistance);
}

}  // namespace vostrel
