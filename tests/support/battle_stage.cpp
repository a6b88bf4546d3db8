/*
 * Builds a small battle world from generated files. JSON clips and models and one image are packed
 * as bundles, and table rows then point at them by bundle and name. Only after that does the
 * battle manager start and a persistent root component join the scene, to drive timers and battle
 * in each frame. Actors are made by a create command, and showing one may take frames, as its
 * model loads while they run.
 */
#include "support/battle_stage.h"

#include <stdexcept>

#include "config/tables/model_tables.h"
#include "config/tables/skill_tables.h"
#include "core/entity/id_utility.h"
#include "core/scene/layer_names.h"
#include "core/time/timer_heap.h"
#include "support/frames.h"
#include "support/table_rows.h"
#include "support/test_bundles.h"
#include "world/action/action_mgr.h"
#include "world/battle/btle_mgr.h"

namespace vostrel {
namespace {

class StageRoot : public Component {
 public:
  // Not owned. The root is persistent, so the stage has to live for as long as frames are run.
  const BattleStage* stage = nullptr;

 private:
  void OnUpdate() override { StaticTimerHeap::Update(); }
  void OnLateUpdate() override {
    // The hook gets the battle's own delta time and runs first, so the battle's update in this
    // frame sees what it changed.
    stage->beforeBattle(Time::deltaTime());
    BtleMgr::Update(Time::deltaTime());
  }
};

// Two keys move "Body" one unit along y: `Clip("0.5", false)` goes from 0 to 1 in half a second
// and does not loop.
std::string Clip(std::string_view seconds, bool loops) {
  return std::string(R"({"type": "AnimationClip", "loop": )") + (loops ? "true" : "false") +
         R"(, "tracks": [{"path": "Body", "property": "Position", "values": [[0, 0, 0], [0, 1, 0]], "times": [0, )" +
         std::string(seconds) + "]}]}";
}

// Both arguments are spliced in after an existing element, so a text that isn't empty must begin
// with a comma, as the knight's `, {"name": "Tail"}` does.
std::string Model(std::string_view moreLayers, std::string_view moreNodes) {
  return R"({"components": [{"type": "Animator", "layers": [{"states": [
      {"name": "idle", "clip": {"ref": "loop"}}, {"name": "move", "clip": {"ref": "loop"}},
      {"name": "attack", "clip": {"ref": "short"}}, {"name": "die", "clip": {"ref": "long"}}]})" +
         std::string(moreLayers) + R"(]}], "children": [{"name": "Body", "children": [{"name": "Hand"}],
      "components": [{"type": "SpriteRenderer", "sprite": {"ref": "skin#sprite"}}]})" +
         std::string(moreNodes) + "]}";
}

constexpr const char* kPart = R"({"components": [{"type": "SpriteRenderer", "sprite": {"ref": "skin#sprite"}}]})";

}  // namespace

BattleStage::BattleStage(std::map<std::string, std::string> moreFiles) {
  Time::UseFixedClock();
  // `insert` keeps keys that are already there, so a test's own "Stage.bundle/Wolf.json" wins over
  // the one here.
  moreFiles.insert({
      {"Stage.bundle/skin.png", SolidPng(8, 8)},
      {"Stage.bundle/loop.json", Clip("1", true)},
      {"Stage.bundle/short.json", Clip("0.5", false)},
      {"Stage.bundle/long.json", Clip("1", false)},
      {"Stage.bundle/Knight.json",
       Model(R"(, {"name": "Arms", "states": [{"name": "wave"}]})", R"(, {"name": "Tail"})")},
      {"Stage.bundle/Wolf.json", Model("", "")},
      {"Stage.bundle/Sword.json", kPart},
      {"Stage.bundle/Axe.json", kPart},
      {"Stage.bundle/Cape.json", kPart},
      {"Stage.bundle/Spark.json", kPart},
  });
  InstallBundles(package, moreFiles);
  SetRows<ModelCfgMgr>(package, {{kKnight, "Stage", "Knight"},
                                 {kWolf, "Stage", "Wolf"},
                                 {kLostModel, "Stage", "Lost"},
                                 {kSword, "Stage", "Sword"},
                                 {kAxe, "Stage", "Axe"},
                                 {kCape, "Stage", "Cape"}});
  SetRows<AppearanceCfgMgr>(package, {{kSword, 500, kSword, "Body/Hand"},
                                      {kAxe, 500, kAxe, "Body/Hand"},
                                      {kCape, 100, kCape},
                                      {kLostAppearance, 500, kLostModel}});
  SetRows<EffectCfgMgr>(package, {{kSpark, "", "Stage", "Spark", 0, 500, Vector3::kOne},
                                  {kAura, "", "Stage", "Spark", 0, 0, Vector3::kOne},
                                  {kLateSpark, "", "Stage", "Spark", 200, 500, Vector3::kOne},
                                  {kLostEffect, "", "Stage", "Lost", 0, 500, Vector3::kOne}});
  SetRows<BattleGlobalConfigCfgMgr>(package, {});
  BtleMgr::InitBtle();

  SceneObject* root = SceneObject::Create("Stage");
  root->MakePersistent();
  root->AddComponent<StageRoot>()->stage = this;
}

// XML allows a single root element, so the wrapper lets one call pass several sets.
void BattleStage::AddActionSets(std::string_view elements) {
  ActionMgr::ParseSkillActionSet("stage", "<skill_action>" + std::string(elements) + "</skill_action>");
}

BattleActor& BattleStage::Spawn(const Delegate<void(OnCreateActorCmd&)>& shape) {
  auto* cmd = CmdUtility::GetCmd<OnCreateActorCmd>();
  cmd->rid = IdUtility::GetUniqueId();
  cmd->actorName = std::to_string(cmd->rid);
  cmd->layerName = LayerNames::Monster;
  cmd->modelId = kKnight;
  cmd->size = {0.5f, 2};
  // Runs after the defaults, so it can override each of them. The name is already made by then: a
  // shape that changes `rid` leaves `actorName` with the old number.
  shape(*cmd);
  return *cmd->Call<BattleActor*>();
}

BattleActor& BattleStage::SpawnShown(const Delegate<void(OnCreateActorCmd&)>& shape) {
  BattleActor& actor = Spawn(shape);
  // The condition is tested before the first frame and again after each one; 900 frames without
  // success end in the exception.
  if (!RunFramesUntil([&] { return actor.isShown(); })) throw std::runtime_error("the actor's model never showed");
  return actor;
}

}  // namespace vostrel
