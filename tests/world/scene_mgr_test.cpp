/*
 * Checks that a scene switch cut short by an exception can be repeated, and that the camera takes
 * its width from the background's terrain picture.
 */
#include "world/scene_mgr.h"

#include <stdexcept>

#include <gmock/gmock.h>

#include "app/services/camera_mgr.h"
#include "config/tables/model_tables.h"
#include "engine/render/camera.h"
#include "engine/scene/scenes.h"
#include "res/load/res_mgr.h"
#include "support/log_capture.h"
#include "support/table_rows.h"
#include "support/test_bundles.h"
#include "support/test_world.h"

namespace vostrel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(SceneMgr, AnErrorEndsTheSwitchAndTheNextUnloadsWhatIsReallyThere) {
  LogCapture log;
  TestWorld world;
  world.SwitchScene(TestWorld::kHall);
  EXPECT_TRUE(SceneMgr::IsInTheHall());
  SceneMgr::LoadSceneBackGround(TestWorld::kWolf);
  // Makes a request for the path Hall throw during the switch. The exception must become one
  // logged error and not leave SwitchScene.
  ResMgr::SetResRelocateHook([](std::string_view path, std::string_view, std::string&, std::string&) {
    if (path == "Hall") throw std::runtime_error("a faulty hook");
  });
  log.Clear();
  world.SwitchScene(TestWorld::kArena);
  EXPECT_THAT(log.errors(), ElementsAre(HasSubstr("a faulty hook")));

  ResMgr::SetResRelocateHook(nullptr);
  log.Clear();
  // Asks for the same scene again: the failed switch must not count as done, and Hall and the Wolf
  // background must be gone after this one.
  world.SwitchScene(TestWorld::kArena);
  EXPECT_THAT(log.errors(), ElementsAre());
  EXPECT_THAT(Scenes::loadedNames(), ElementsAre("Arena"));
  EXPECT_FALSE(ResMgr::GetCachedBundle("Hall") || SceneObject::FindActive("Wolf") || SceneMgr::IsInTheHall());
}

TEST(SceneMgr, TheCameraFitsTheBackgroundOrItsChildThatIsTaggedTerrain) {
  const auto showing = [](const std::string& picture, const std::string& tag) {
    return R"({"tag": ")" + tag + R"(", "components": [{"type": "SpriteRenderer", "sprite": {"ref": ")" + picture +
           R"(#sprite"}}]})";
  };
  TestWorld world({{"Back.bundle/narrow.png", SolidPng(400, 10)},
                   {"Back.bundle/wide.png", SolidPng(800, 10)},
                   {"Back.bundle/Own.json", showing("narrow", "Terrain")},
                   {"Back.bundle/Child.json",
                    R"({"children": [)" + showing("narrow", "") + "," + showing("wide", "Terrain") + "]}"},
                   {"Back.bundle/Plain.json", showing("narrow", "")}});
  SetRows<ModelCfgMgr>(world.package, {{1, "Back", "Own"}, {2, "Back", "Child"}, {3, "Back", "Plain"}});
  SceneMgr::SetCamFitToBackGround();
  // At 100 pixels per unit, 400 pixels give a width of 4 and 800 give 8. The second model has an
  // untagged narrow child first, so 8 proves that the tag decides. The third has no Terrain and
  // keeps the 8 of the model before it, so the order of the cases matters.
  for (const auto& [model, width] : {std::pair{1, 4.0f}, {2, 8.0f}, {3, 8.0f}}) {
    SceneMgr::LoadSceneBackGround(model);
    SceneMgr::SetCamFitToBackGround();
    const Camera& camera = *CameraMgr::mainCam();
    EXPECT_NEAR(2 * camera.orthographicSize() * camera.aspect(), width, 1e-3f) << model;
  }
}

}  // namespace
}  // namespace vostrel
