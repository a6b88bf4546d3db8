/*
 * Keeps one shared state behind static methods: the main camera, the UI's camera, the follow
 * targets and the questions to the world. `Init` builds the main camera, and `Update` then eases
 * it after the current target. Other calls place it directly: a fit derives an orthographic view
 * from a sprite, `SetCameraXYPos` and `MoveTo` clamp to the scene's range, and a shake goes to a
 * component on the camera's object.
 */
#include "app/services/camera_mgr.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/services/shake_cam_cmd.h"
#include "app/services/simple_shake.h"
#include "config/tables/scene_tables.h"
#include "core/log/log.h"
#include "core/scene/layer_names.h"
#include "core/scene/layer_utility.h"
#include "engine/base/immortal.h"
#include "engine/loop/tween.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "events/event_mgr.h"

namespace vostrel {
namespace {

constexpr float kFieldOfView = 40;
constexpr float kFitDistance = 10;

struct CameraState {
  CameraMgr::WorldQueries world;
  Weak<Camera> uiCam;
  Weak<Camera> mainCamera;
  bool isEnable = true;
  bool isFollowTarget = false;
  ICamTarget* followTarget = nullptr;
  std::vector<ICamTarget*> followTargets;
  float camFollowXPos = 0;
};

CameraState& State() { return Immortal<CameraState>(); }

int LayerBit(std::string_view name) { return LayerUtility::OnlyIncluding({name}); }

// The row's range is read as least x, least y, greatest x, greatest y. With {-5, 0, 5, 8} the
// point (7, -1) becomes (5, 0). Without a query, a row or exactly four values, the point passes
// unchanged.
Vector2 ClampToCameraRange(float x, float y) {
  const auto& currentSceneId = State().world.currentSceneId;
  const auto scene = currentSceneId ? SceneCfgMgr::GetById(currentSceneId()) : nullptr;
  if (!scene || scene->camRange.size() != 4) return {x, y};
  const std::vector<float>& range = scene->camRange;
  return {Clamp(x, range[0], range[2]), Clamp(y, range[1], range[3])};
}

void SetCameraX(Transform& camera, float x) {
  const Vector3 position = camera.position();
  camera.SetPosition({x, position.y, position.z});
}

/// `size` holds the object's scale already, and is scaled once more: scenes are laid out for that.
void Fit(Camera& camera, Vector3 position, Vector2 size, Vector3 scale, float widthScale, bool isBottom2Top) {
  const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
  // The height follows from the width: a size of 10, both scales 1 and an aspect of 2 give 10 / 2
  // * 0.5 = 2.5, so the view is 5 high and 10 wide.
  const float halfHeight = size.x * scale.x * widthScale / aspect * 0.5f;
  const float toLowerEdge = isBottom2Top ? 0 : 0.5f * (size.y * scale.y);
  camera.SetOrthographic(true);
  camera.SetAspect(aspect);
  camera.SetOrthographicSize(halfHeight);
  // Raising the camera by the half height puts the view's lower edge on the sprite's. With a half
  // height of 2.5, a centred sprite 4 high at y 0 gives 0 + 2.5 - 2 = 0.5, and the view starts at
  // -2.
  camera.transform()->SetPosition({position.x, position.y + halfHeight - toLowerEdge, position.z - kFitDistance});
}

void OnShakeCam(OnShakeCamCmd& cmd) { CameraMgr::DoShake(cmd.posShake, cmd.shakeCount, cmd.shakeTime); }

}  // namespace

ICamTarget::~ICamTarget() {
  CameraMgr::RemoveCamFollowTarget(this);
  // `RemoveCamFollowTarget` clears only the current target, so the list needs its own removal or
  // it would keep a dangling pointer.
  std::erase(State().followTargets, this);
}

void CameraMgr::SetWorldQueries(WorldQueries queries) { State().world = std::move(queries); }

void CameraMgr::Init() {
  SceneObject* object = SceneObject::Create("MainCamera");
  object->SetTag("MainCamera");
  object->MakePersistent();
  Camera& camera = *object->AddComponent<Camera>();
  camera.SetClearMode(ClearMode::Color);
  camera.SetBackgroundColor({0, 0, 0, 1});
  camera.SetOrthographic(false);
  camera.SetFieldOfView(kFieldOfView);
  camera.SetNearClip(CAMERA_DEFAULT_Z_NEAR);
  camera.SetFarClip(CAMERA_DEFAULT_Z_FAR);
  camera.SetEnabled(State().isEnable);
  State().mainCamera = &camera;
  // Has to follow the assignment of `mainCamera`, since it returns at once while `mainCam` is
  // null.
  SetCullingMask(true);
  CmdHandler<>::AddHandler<OnShakeCamCmd>(&OnShakeCam);
}

void CameraMgr::Update(float deltaTime) {
  Transform* camera = mainCamTrans();
  const ICamTarget* target = State().followTarget;
  if (!camera || !State().isFollowTarget || !target) return;
  const float cameraX = camera->position().x;
  const float targetX = target->camTargetXPos();
  // With the target at 10 the camera rests at 13. When the target steps to 11 the gap is 2, and
  // the camera eases towards 14. A target that turns back widens the gap beyond 3, and the camera
  // waits until it comes near again.
  if (std::abs(cameraX - targetX) >= CAM_OFFSET) return;
  // At a target speed of 5 and a frame of 0.02 s the share is 2 * 5 * 0.02 = 0.2, so from 13
  // towards 14 the camera reaches 13.2.
  SetCameraX(*camera, Lerp(cameraX, targetX + CAM_OFFSET, 2 * target->camTargetSpeed() * deltaTime));
}

Camera* CameraMgr::uiCam() { return State().uiCam.get(); }

void CameraMgr::SetUiCam(Camera* camera) { State().uiCam = camera; }

Camera* CameraMgr::mainCam() { return State().mainCamera.get(); }

Transform* CameraMgr::mainCamTrans() { return mainCam() ? mainCam()->transform() : nullptr; }

bool CameraMgr::isMainCamEnable() { return State().isEnable; }

void CameraMgr::SetMainCamEnable(bool isEnable) {
  // The exchange stores the choice even without a camera, and `Init` applies it later. An
  // unchanged value does not touch the camera.
  if (std::exchange(State().isEnable, isEnable) != isEnable && mainCam()) mainCam()->SetEnabled(isEnable);
}

void CameraMgr::SetCullingMask(bool isEnable) {
  if (!mainCam()) return;
  const auto worldLayers = {LayerNames::Default,  LayerNames::Avatar,   LayerNames::Player, LayerNames::Monster,
                            LayerNames::Obstacle, LayerNames::SceneObj, LayerNames::Terrain};
  mainCam()->SetCullingMask(isEnable ? LayerUtility::OnlyIncluding(worldLayers) : LayerBit(LayerNames::Default));
  // Raised only when there is a camera. `AddCullingMask` and `RemoveCullingMask` change single
  // layers without this event.
  EventMgr::Notify(EventId::CS_CameraCullingMaskChanged);
}

void CameraMgr::AddCullingMask(std::string_view maskName) {
  if (Camera* camera = mainCam()) camera->SetCullingMask(camera->cullingMask() | LayerBit(maskName));
}

void CameraMgr::RemoveCullingMask(std::string_view maskName) {
  if (Camera* camera = mainCam()) camera->SetCullingMask(camera->cullingMask() & ~LayerBit(maskName));
}

void CameraMgr::SetCamFollowTarget(ICamTarget* target) {
  if (!target || !mainCam()) return;
  CameraState& state = State();
  // A target that replaces another while following is off is only remembered. After
  // `RemoveCamFollowTarget` there is no old target, so the next one switches following on again.
  if (std::exchange(state.followTarget, target) && !state.isFollowTarget) return;
  SetCameraX(*mainCamTrans(), target->camTargetXPos() + CAM_OFFSET);
  state.isFollowTarget = true;
}

void CameraMgr::AddCamFollowTarget(ICamTarget* target) {
  CameraState& state = State();
  if (!target || std::count(state.followTargets.begin(), state.followTargets.end(), target) > 0) return;
  state.followTargets.push_back(target);
  // Starts at 0 and only rises: targets at -4 and -2 leave it at 0, and removing a target does not
  // lower it.
  state.camFollowXPos = std::max(state.camFollowXPos, target->camTargetXPos());
}

float CameraMgr::camFollowXPos() { return State().camFollowXPos; }

void CameraMgr::RemoveCamFollowTarget(ICamTarget* target) {
  if (!target || State().followTarget != target) return;
  State().followTarget = nullptr;
  State().isFollowTarget = false;
}

void CameraMgr::SetCamFollowEnable(bool val) { State().isFollowTarget = val; }

Vector3 CameraMgr::WorldToScreenPoint(Vector3 pos) {
  return mainCam() ? mainCam()->WorldToScreenPoint(pos) : Vector3{};
}

Vector3 CameraMgr::ScreenToWorldPoint(Vector3 pos) {
  return mainCam() ? mainCam()->ScreenToWorldPoint(pos) : Vector3{};
}

bool CameraMgr::IsInMainCamView(Vector3 worldPos) {
  if (!mainCam()) return false;
  const Vector3 point = mainCam()->WorldToViewportPoint(worldPos);
  return point.x >= 0 && point.x <= 1 && point.y >= 0 && point.y <= 1;
}

void CameraMgr::SetCamFitTo(ICamFitTo* camFit, Camera* cam) {
  if (!cam) cam = mainCam();
  if (!camFit || !cam) return;
  Fit(*cam, camFit->position(), camFit->size(), camFit->localScale(), camFit->camWidthScale(), camFit->isBottom2Top());
  camFit->OnFitComplete(*cam);
}

void CameraMgr::SetCamFitTo(SpriteRenderer* renderer, Camera* cam) {
  if (!cam) cam = mainCam();
  if (!renderer || !cam) return;
  const Vector3 size = renderer->bounds().size;
  Fit(*cam, renderer->transform()->position(), {size.x, size.y}, renderer->transform()->localScale(), 1, false);
  cam->transform()->SetRotation({});
}

void CameraMgr::SetCamaraPos(float x, float y) {
  if (const Transform* camera = mainCamTrans()) SetCamaraPos(x, y, camera->position().z);
}

void CameraMgr::SetCamaraPos(float x, float y, float z) {
  if (Transform* camera = mainCamTrans()) camera->SetPosition({x, y, z});
}

void CameraMgr::SetCameraXYPos(int rid) {
  if (!mainCam()) return;
  const auto& actorPosition = State().world.actorPosition;
  const std::optional<Vector3> position = actorPosition ? actorPosition(rid) : std::nullopt;
  if (!position) return Log::Err("Entity is not found, rid = {0}", rid);
  const Vector2 clamped = ClampToCameraRange(position->x, position->y);
  SetCamaraPos(clamped.x, clamped.y);
}

int CameraMgr::MoveTo(float time, float x, float y, Action onComplete) {
  Transform* camera = mainCamTrans();
  // Without a camera `onComplete` is not called, so a caller that waits for it has to check for 0.
  if (!camera) return 0;
  const Vector2 clamped = ClampToCameraRange(x, y);
  return Tween::Move(camera, {clamped.x, clamped.y, camera->position().z}, time).OnComplete(std::move(onComplete)).id();
}

void CameraMgr::DoShake(Vector3 pos, int count, float time) {
  if (!mainCam()) return;
  // The component is reused, so a new shake overwrites the settings of an earlier one.
  SimpleShake& shake = *mainCam()->object()->GetOrAddComponent<SimpleShake>();
  shake.posShake = pos;
  shake.shakeTime = time;
  shake.shakeCount = count;
  shake.StartShake();
}

}  // namespace vostrel
