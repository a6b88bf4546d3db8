#pragma once

#include <optional>
#include <string_view>

#include "app/services/cam_fit_to.h"
#include "engine/base/delegate.h"
#include "engine/math/vector.h"

namespace vostrel {

class Camera;
class SpriteRenderer;
class Transform;

/// Something that the camera can follow along x. The camera forgets a target that is destroyed; a pooled one removes
/// itself when it is reused.
class ICamTarget {
 public:
  virtual float camTargetXPos() const = 0;
  virtual float camTargetSpeed() const = 0;

 protected:
  ~ICamTarget();
};

/// Owns the main camera, which draws the world, and holds the UI's camera. Until `Init` there is no main camera:
/// whatever would change it does nothing, and conversions give zero.
class CameraMgr {
 public:
  static constexpr float CAMERA_DEFAULT_Z_NEAR = 0.3f;
  static constexpr float CAMERA_DEFAULT_Z_FAR = 100;
  /// How far the camera stays ahead of its follow target, and how far away a target is still followed.
  static constexpr float CAM_OFFSET = 3;

  /// What the camera asks of the world. Without answers no scene limits it and no entity exists.
  struct WorldQueries {
    /// The current scene's id, whose row gives the camera's range.
    Delegate<int()> currentSceneId;
    /// The world position of an entity's actor, or nothing for an unknown rid.
    Delegate<std::optional<Vector3>(int rid)> actorPosition;
  };
  static void SetWorldQueries(WorldQueries queries);

  static void Init();
  static void Update(float deltaTime);

  static Camera* uiCam();
  static void SetUiCam(Camera* camera);
  static Camera* mainCam();
  static Transform* mainCamTrans();

  static bool isMainCamEnable();
  /// Before `Init`, the choice waits for the camera.
  static void SetMainCamEnable(bool isEnable);

  /// The world's layers, or "Default" alone. Raises `CS_CameraCullingMaskChanged`.
  static void SetCullingMask(bool isEnable);
  static void AddCullingMask(std::string_view maskName);
  static void RemoveCullingMask(std::string_view maskName);

  /// Also moves the camera to the target and switches following on, unless following another was switched off.
  static void SetCamFollowTarget(ICamTarget* target);
  /// Notes the target, and raises `camFollowXPos` to its x.
  static void AddCamFollowTarget(ICamTarget* target);
  static float camFollowXPos();
  static void RemoveCamFollowTarget(ICamTarget* target);
  static void SetCamFollowEnable(bool val);

  static Vector3 WorldToScreenPoint(Vector3 pos);
  static Vector3 ScreenToWorldPoint(Vector3 pos);
  static bool IsInMainCamView(Vector3 worldPos);

  /// Makes `cam`, or else the main camera, orthographic and as wide as the sprite, with their lower edges meeting.
  static void SetCamFitTo(ICamFitTo* camFit, Camera* cam = nullptr);
  static void SetCamFitTo(SpriteRenderer* renderer, Camera* cam = nullptr);

  static void SetCamaraPos(float x, float y);
  static void SetCamaraPos(float x, float y, float z);
  /// Over an entity's actor, within the scene's camera range.
  static void SetCameraXYPos(int rid);
  /// A timed move within the scene's camera range. Answers the tween's id, or 0 without a camera.
  static int MoveTo(float time, float x, float y, Action onComplete);

  /// `count` swings of `time` seconds each, with the amplitude `pos`.
  static void DoShake(Vector3 pos, int count, float time);
};

}  // namespace vostrel
