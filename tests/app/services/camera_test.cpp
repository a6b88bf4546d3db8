/*
 * Moves, fits and shakes the main camera and compares its position, mask or view with numbers
 * worked out by hand. The camera comes into being in CameraMgr::Init, so the tests call that
 * before they read it. Following advances by the time passed to CameraMgr::Update, while MoveTo
 * and the shakes advance with the frames that are run. OnShakeCamCmd carries settings to a
 * SimpleShake on the camera's object, and the last test drives that component directly.
 */
#include "engine/render/camera.h"

#include <bit>

#include <gmock/gmock.h>

#include "app/services/camera_mgr.h"
#include "app/services/shake_cam_cmd.h"
#include "app/services/simple_shake.h"
#include "config/tables/scene_tables.h"
#include "engine/assets/sprite.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "events/event_mgr.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/printers.h"
#include "support/table_rows.h"

namespace vostrel {
namespace {

Vector3 CameraPosition() { return CameraMgr::mainCamTrans()->position(); }

struct Runner final : ICamTarget {
  explicit Runner(float start) : x(start) {}
  float camTargetXPos() const override { return x; }
  float camTargetSpeed() const override { return 2.5f; }
  float x;
};

// Calls made before Init must do no harm: MoveTo returns 0, and only the switch-off is seen to
// carry over to the new camera.
TEST(CameraMgr, ACameraSwitchedOffBeforeItExistsStartsOff) {
  CameraMgr::SetMainCamEnable(false);
  CameraMgr::SetCamaraPos(1, 2);
  CameraMgr::AddCullingMask("UI");
  CameraMgr::DoShake({1, 0, 0}, 1, 1);
  EXPECT_EQ(CameraMgr::MoveTo(1, 1, 1, nullptr), 0);
  CameraMgr::Init();
  EXPECT_FALSE(CameraMgr::mainCam()->enabled());
  CameraMgr::SetMainCamEnable(true);
  EXPECT_TRUE(CameraMgr::mainCam()->enabled());
}

TEST(CameraMgr, OnlyWholeMasksAreAnnouncedAndAnUnknownLayerIsTheLast) {
  int announced = 0;
  EventMgr::Register(EventId::CS_CameraCullingMaskChanged, [&] { ++announced; });
  CameraMgr::Init();
  const Camera& camera = *CameraMgr::mainCam();
  EXPECT_EQ(std::popcount(static_cast<unsigned>(camera.cullingMask())), 7);
  CameraMgr::SetCullingMask(false);
  CameraMgr::AddCullingMask("no such layer");
  // Default is bit 0, and the unknown name sets bit 31. Adding or removing one layer announces
  // nothing, so the count at the end stays at 2.
  EXPECT_EQ(static_cast<unsigned>(camera.cullingMask()), 0x80000001);
  CameraMgr::RemoveCullingMask("Default");
  EXPECT_EQ(static_cast<unsigned>(camera.cullingMask()), 0x80000000);
  EXPECT_EQ(announced, 2);
}

TEST(CameraMgr, FollowsATargetOnlyWithinItsWindow) {
  CameraMgr::Init();
  CameraMgr::SetCamaraPos(0, 4, -9);
  Runner first(10);
  CameraMgr::SetCamFollowTarget(&first);
  first.x = 9;
  CameraMgr::Update(0.1f);
  EXPECT_THAT(CameraPosition(), IsNear(13, 4, -9));
  first.x = 12;
  CameraMgr::Update(0.1f);
  // The camera rests 3 ahead of its target: 10 gave 13, and stepping back to 9 did not pull it
  // back. A target at 12 calls for 15, but 0.1 seconds allow a move of only 1, to 14. Later a full
  // second is enough to reach 15 + 3 = 18.
  EXPECT_THAT(CameraPosition(), IsNear(14, 4, -9));

  CameraMgr::SetCamFollowEnable(false);
  auto second = std::make_unique<Runner>(15);
  CameraMgr::SetCamFollowTarget(second.get());
  CameraMgr::Update(1);
  EXPECT_EQ(CameraPosition().x, 14);
  CameraMgr::SetCamFollowEnable(true);
  // Removing a target that is no longer the current one must leave the second one followed.
  CameraMgr::RemoveCamFollowTarget(&first);
  CameraMgr::Update(1);
  EXPECT_EQ(CameraPosition().x, 18);

  second.reset();
  CameraMgr::SetCamFollowEnable(true);
  // The target was destroyed without being removed; an update after that leaves the camera where
  // it is.
  CameraMgr::Update(1);
  EXPECT_EQ(CameraPosition().x, 18);
}

TEST(CameraMgr, PlacesAndMovesWithinARangeOfExactlyFourValues) {
  const TestPackage package;
  SetRows<SceneCfgMgr>(package, {{.id = 1, .camRange = {0, 0, 10, 5}}, {.id = 2, .camRange = {0, 0, 10}}});
  int sceneId = 1;
  CameraMgr::SetWorldQueries({[&] { return sceneId; },
                              [](int rid) {
                                return rid == 7 ? std::optional(Vector3{12, -1, 3}) : std::nullopt;
                              }});
  CameraMgr::Init();
  CameraMgr::SetCamaraPos(0, 0, -9);
  CameraMgr::SetCameraXYPos(7);
  const LogCapture log;
  CameraMgr::SetCameraXYPos(8);
  EXPECT_EQ(log.Count("Entity is not found, rid = 8"), 1);
  // The entity at (12, -1, 3) is held to the range's x of 0 to 10 and y of 0 to 5, and the camera
  // keeps its own z. The unknown entity moved nothing.
  EXPECT_THAT(CameraPosition(), IsNear(10, 0, -9));

  bool arrived = false;
  CameraMgr::MoveTo(1, -4, 9, [&] { arrived = true; });
  RunSeconds(0.5f);
  // The goal is clamped before the move starts, from (-4, 9) to (0, 5), so halfway from (10, 0) is
  // (5, 2.5). Clamping each step instead would give (3, 4.5) here.
  EXPECT_THAT(CameraPosition(), IsNear(5, 2.5f, -9));
  ASSERT_TRUE(RunFramesUntil([&] { return arrived; }));
  EXPECT_THAT(CameraPosition(), IsNear(0, 5, -9));

  // Three values are not a range, so the same entity is now reached unclamped.
  sceneId = 2;
  CameraMgr::SetCameraXYPos(7);
  EXPECT_THAT(CameraPosition(), IsNear(12, -1, -9));
}

TEST(CameraMgr, FitsToASpriteWithItsScaleAppliedTwice) {
  Screen::SetSize(500, 1000);
  CameraMgr::Init();
  SceneObject* backdrop = SceneObject::Create("backdrop");
  auto* renderer = backdrop->AddComponent<SpriteRenderer>();
  renderer->SetSprite(std::make_shared<Sprite>(std::make_shared<Texture>(Bitmap::Blank(300, 100))));
  backdrop->transform()->SetLocalPosition({1, 2, 3});
  backdrop->transform()->SetLocalScale({2, 2, 1});

  CameraMgr::SetCamFitTo(backdrop->AddComponent<CamFitToSprite>());
  // At 100 pixels a unit the sprite is 3 wide, and the scale of 2 applied twice makes that 12. The
  // screen is half as wide as high, so the view is 24 high and its half is 12.
  EXPECT_FLOAT_EQ(CameraMgr::mainCam()->orthographicSize(), 12);
  EXPECT_THAT(CameraMgr::ScreenToWorldPoint({0, 0, 10}), IsNear(-5, 2, 3));
  CameraMgr::SetCamFitTo(renderer);
  EXPECT_THAT(CameraPosition(), IsNear(1, 12, -7));
  // The view spans x from 1 - 6 to 1 + 6 and starts at y = 12 - 12 = 0. Depth does not count: z =
  // -50 lies behind the camera.
  EXPECT_TRUE(CameraMgr::IsInMainCamView({6.9f, 0.1f, -50}));
  EXPECT_FALSE(CameraMgr::IsInMainCamView({7.1f, 0.1f, 3}));
}

TEST(SimpleShake, TheCommandSwingsLessInEachPeriodAndARestartKeepsTheFirstPose) {
  CameraMgr::Init();
  CameraMgr::SetCamaraPos(5, 0, 0);
  OnShakeCamCmd& shake = OnShakeCamCmd::Instance();
  shake.posShake = {4, 0, 0};
  shake.shakeCount = 4;
  shake.shakeTime = 0.4f;
  shake.Call();
  RunFrames(2);
  // The camera is already displaced here; taking this as the new rest position would shift every
  // swing below away from 5.
  shake.Call();
  // A period is 12 frames, with its peaks after 3 and 9. Each loses a quarter of the first
  // amplitude, so x swings between 9 and 1 at first and between 6 and 4 at last.
  for (const float amplitude : {4, 3, 2, 1}) {
    RunFrames(3);
    EXPECT_NEAR(CameraPosition().x, 5 + amplitude, 1e-3f);
    RunFrames(6);
    EXPECT_NEAR(CameraPosition().x, 5 - amplitude, 1e-3f);
    RunFrames(3);
  }
  RunFrames(2);
  EXPECT_EQ(CameraPosition().x, 5);
  EXPECT_FALSE(CameraMgr::mainCam()->object()->GetComponent<SimpleShake>()->enabled());
}

TEST(SimpleShake, HalfWavesTurnOneWayAndEmptyShakesEndAtOnce) {
  SimpleShake& shake = *SceneObject::Create("shaken")->AddComponent<SimpleShake>();
  shake.StartShake();
  RunFrames();
  EXPECT_FALSE(shake.enabled());

  shake.angleShake = {0, 0, 30};
  shake.bothDir = false;
  shake.rangeType = SimpleShake::RangeType::Fix;
  shake.StartShake();
  RunFrames(9);
  EXPECT_THAT(shake.transform()->localEulerAngles(), IsNear(0, 0, 30));

  shake.shakeTime = 0;
  shake.StartShake();
  // The shake of no duration starts from a turn of 30 degrees, yet it must end at the pose from
  // before the first one.
  RunFrames(2);
  EXPECT_FALSE(shake.enabled());
  EXPECT_THAT(shake.transform()->localEulerAngles(), IsNear(0, 0, 0));
}

}  // namespace
}  // namespace vostrel
