// The sample's models, drawn as they come from its art, under no light, so that each part shows its palette colour.

#include <gmock/gmock.h>

#include "engine/assets/builtin.h"
#include "engine/assets/template.h"
#include "engine/math/scalar.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/instancing.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "support/folders.h"
#include "support/picture.h"

namespace vostrel {
namespace {

constexpr Color32 kGold{245, 185, 66};

TEST(SampleModels, TheAxesCollarHidesTheEndOfItsHaftFromEverySide) {
  Builtin::SetFolder(BuildFolder() + "/sample_source/bundles/Models/Units.bundle");
  const auto axe = Builtin::Load<Template>("Axe");
  ASSERT_TRUE(axe);
  Instantiate(*axe->root());
  Screen::SetSize(200, 200);
  auto* camera = SceneObject::Create("camera")->AddComponent<Camera>();
  camera->SetFieldOfView(20);

  // The top of the collar is 0.11 by 0.14 at z = 0.85, and the haft, 0.07 square, ends below its middle. Two faces in
  // one plane would each win at some pixels, in a pattern that the angle of the view decides.
  const Vector3 top{0, 0, 0.85f};
  for (const float tilt : {20.0f, 40.0f, 60.0f}) {
    for (const float turn : {0.0f, 60.0f, 135.0f, 210.0f, 300.0f}) {
      const Vector3 toward = Quaternion::Euler({0, 0, turn}) * Quaternion::Euler({tilt, 0, 0}) * Vector3::kForward;
      camera->transform()->SetPosition(top + toward * 2);
      camera->transform()->LookAt(top);
      const Picture picture = Picture::OfScreen();
      int notGold = 0;
      for (float x = -0.03f; x <= 0.03f; x += 0.005f) {
        for (float y = -0.03f; y <= 0.03f; y += 0.005f) {
          const Vector3 place = camera->WorldToScreenPoint(top + Vector3{x, y, 0});
          notGold += !AreNear(picture.at(FloorToInt(place.x), FloorToInt(place.y)), kGold) ? 1 : 0;
        }
      }
      EXPECT_EQ(notGold, 0) << "seen from " << tilt << " degrees off its axis, turned by " << turn;
    }
  }
}

}  // namespace
}  // namespace vostrel
