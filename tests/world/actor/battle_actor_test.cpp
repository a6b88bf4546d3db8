/*
 * Spawns battle actors on a staged set of bundles and table rows and checks what they show, from
 * the spawn through loading, pooling and changes of model to the unload. Loading is spread over
 * frames, so the tests act in the gap before isShown turns true, then run frames and look at the
 * nodes below the actor's transform. Pools and managers are reached through static calls, so what
 * one actor leaves behind can turn up on the next; several tests unload an actor and spawn another
 * to look for that. Errors are compared with the exact list that the fixture's log has caught.
 */
#include "world/actor/battle_actor.h"

#include <algorithm>
#include <map>
#include <string>

#include <gmock/gmock.h>

#include "config/tables/model_tables.h"
#include "engine/render/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sorting.h"
#include "res/pools/assets_pool.h"
#include "res/render/shader_mgr.h"
#include "support/battle_stage.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/printers.h"
#include "support/table_rows.h"
#include "world/actor/actor_anim_hook.h"
#include "world/actor/actor_appearance.h"
#include "world/actor/actor_entity.h"
#include "world/actor/actor_mgr.h"
#include "world/battle/btle_mgr.h"
#include "world/layer_mgr.h"

namespace vostrel {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;
using Stage = BattleStage;

// The path starts below the actor itself, so a model's name is its first step. A path that leads
// nowhere gives null, which the tests use to show that a part is absent.
Transform* Node(const Actor& actor, std::string_view path) { return actor.transform()->Find(path); }

// The node must exist and carry a renderer, since nothing is checked here. The reference is good
// only while something still holds the material, so fetch it again after a change that may put
// another in its place.
Material& MaterialAt(const Actor& actor, std::string_view path) {
  return *Node(actor, path)->object()->GetComponent<Renderer>()->sharedMaterial();
}

// Sets the whole list of appearances, so a caller that wants a different list must assign it after
// this call. It is passed to a spawn as it is or called first inside a longer set-up.
void Armed(OnCreateActorCmd& cmd) { cmd.appearanceIds = {Stage::kSword, Stage::kCape}; }

/// Two models laid out as a model file lays them out, with the nodes that parts hang on before the mesh, and a part.
/// Each draws with a material of its own.
std::map<std::string, std::string> RiggedFiles() {
  const auto drawnWith = [](const std::string& look) {
    return R"({"type": "SpriteRenderer", "sprite": {"ref": "skin#sprite"}, "material": {"ref": ")" + look + R"("}})";
  };
  const auto rig = [&](const std::string& look) {
    return R"({"children": [{"name": "Root", "children": [{"name": "Hand"}]}, {"name": "Mesh", "components": [)" +
           drawnWith(look) + "]}]}";
  };
  // The same text is filed under three names, so the model's mesh and the part on its hand each
  // have to be reached for a value to show on both.
  const std::string look = R"({"type": "Material", "shader": "Game/Models/Lit"})";
  return {{"Stage.bundle/Rig.json", rig("RigLook")},
          {"Stage.bundle/Hull.json", rig("HullLook")},
          {"Stage.bundle/Blade.json", R"({"components": [)" + drawnWith("BladeLook") + "]}"},
          {"Stage.bundle/RigLook.json", look},
          {"Stage.bundle/HullLook.json", look},
          {"Stage.bundle/BladeLook.json", look}};
}

// Members are made in order and destroyed in reverse, so the stage is built before the log capture
// and outlives it. Errors logged while the stage is being built are therefore not among those that
// a test compares.
class BattleActors : public testing::Test {
 protected:
  BattleStage stage{[] {
    std::map<std::string, std::string> files = RiggedFiles();
    // The coat names its bones by path, so they can be looked up afresh below whichever model
    // wears it.
    files["Stage.bundle/Coat.json"] = R"({"components": [{"type": "SkinnedMeshRenderer"},
      {"type": "SkinMeshData", "rootBone": "Body", "bones": ["Body/Hand", "Tail"]}]})";
    return files;
  }()};
  LogCapture log;
};

TEST_F(BattleActors, TheFirstFrameWithALineUpHasThePoolMakeTwiceItsModels) {
  // Counts idle instances by drawing them until the pool has none. They are held back and recycled
  // only after the last draw: one returned at once could be drawn again, and the loop would not
  // end.
  const auto idleOf = [](const char* name) {
    std::vector<GObject*> idle;
    while (GObject* instance = GObjPool::Instance().TryGetCachedObj("Stage", name)) idle.push_back(instance);
    for (GObject* instance : idle) instance->Recycle();
    return idle.size();
  };
  // Clear takes the usual counts back to zero, so the line-up below is the one that gets measured.
  BtleMgr::Clear();
  std::vector<BattleActor*> lineUp;
  for (const int model : {Stage::kKnight, Stage::kKnight, Stage::kKnight, Stage::kWolf})
    lineUp.push_back(&Stage::Spawn([&](OnCreateActorCmd& cmd) { cmd.modelId = model; }));
  ASSERT_TRUE(RunFramesUntil([&] { return std::ranges::all_of(lineUp, &BattleActor::isShown); }));
  // Three knights give a usual count of 6, of which three are worn and three lie idle. The single
  // wolf is doubled to 2 in the same way, one worn and one idle.
  EXPECT_EQ(BtleMgr::usualModelCount(Stage::kKnight), 6);
  EXPECT_EQ(idleOf("Knight"), 3u);
  EXPECT_EQ(idleOf("Wolf"), 1u);
  EXPECT_EQ(BtleMgr::usualEffectCount(), 12);
  lineUp[0]->PlayFx(Stage::kAura);
  RunFrames(3);
  // The aura has taken one of the 12 instances, which leaves 11. Unlike idleOf, this loop does not
  // recycle what it draws, so the count can be taken only once.
  size_t idleSparks = 0;
  while (FxPool::Instance().TryGetCachedObj("Stage", "Spark")) ++idleSparks;
  EXPECT_EQ(idleSparks, 11u);

  // A smaller line-up later on changes nothing; the next fight after a clear is sized anew.
  Stage::SpawnShown([](OnCreateActorCmd& cmd) { cmd.modelId = Stage::kWolf; });
  // The newcomer has taken the one idle wolf and no others were made to replace it.
  EXPECT_EQ(idleOf("Wolf"), 0u);
  BtleMgr::Clear();
  EXPECT_EQ(BtleMgr::usualModelCount(Stage::kKnight), 0);
  EXPECT_EQ(BtleMgr::usualEffectCount(), 0);
}

TEST_F(BattleActors, AreListedByNameAndPlacedInTheWorld) {
  SceneObject* view = SceneObject::Create("View");
  view->transform()->SetPosition({100, 0, 0});
  BattleActor& first = Stage::Spawn([](OnCreateActorCmd& cmd) { cmd.actorName = "first"; });
  BattleActor& last = Stage::Spawn([&](OnCreateActorCmd& cmd) {
    cmd.actorName = "last";
    cmd.parent = view->transform();
    cmd.positon = {1, 2, 3};
    cmd.eulerAngles = {0, 90, 0};
    cmd.size = {3};
  });
  // An actor whose command names no parent goes below the battle root.
  EXPECT_EQ(first.transform()->parent(), BtleMgr::root());
  EXPECT_EQ(last.transform()->parent(), view->transform());
  // The parent stands at x = 100, yet the actor is at x = 1 in the world: the command's position
  // is not relative to the parent.
  EXPECT_EQ(last.transform()->position(), (Vector3{1, 2, 3}));
  EXPECT_EQ(last.forward(), Vector3::kRight);
  EXPECT_EQ(std::pair(last.radius(), last.height()), std::pair(3.0f, 0.0f));

  // A name that is taken makes no second actor. The call logs an error and hands back the actor
  // that already has the name.
  EXPECT_EQ(&Stage::Spawn([](OnCreateActorCmd& cmd) { cmd.actorName = "first"; }), &first);
  EXPECT_THAT(log.errors(), ElementsAre(EndsWith("[ActorMgr] Btle Actor is created, name = first")));

  // The name is off the list as soon as UnLoad returns, while the scene object is looked at a
  // frame later. The handle is taken beforehand so that nothing is asked of the actor after its
  // unload.
  const Weak<SceneObject> root = first.sceneObject();
  first.UnLoad();
  int index = 0;
  EXPECT_FALSE(ActorMgr::TryGetBtleActor("first", index));
  // A miss sets the index to -1 instead of leaving the caller's 0 in place.
  EXPECT_EQ(index, -1);
  EXPECT_EQ(ActorMgr::TryGetBtleActor("last", index), &last);
  EXPECT_EQ(index, 0);
  RunFrames();
  EXPECT_FALSE(root);
}

TEST_F(BattleActors, AModelWaitsOutOfViewForItsAppearancesAndThenPlaysWhatWasAskedFor) {
  int loaded = 0;
  BattleActor& actor = Stage::Spawn([&](OnCreateActorCmd& cmd) {
    // The axe and the sword share the hand, so the later one wins, and 77 has no row. Neither may
    // keep the cape behind them from being put on.
    cmd.appearanceIds = {Stage::kAxe, Stage::kSword, 77, Stage::kCape};
    cmd.aniName = "move";
    cmd.onActorEntityLoaded = [&](BattleActor&) { ++loaded; };
  });
  ASSERT_TRUE(RunFramesUntil([&] { return actor.isEntityLoaded(); }));
  // Loaded does not mean shown. Until its appearances are complete the model is parked far outside
  // the view: here the sword is on but the cape is not, and the loaded callback has not run.
  EXPECT_EQ(Node(actor, "Knight")->localPosition(), (Vector3{10000, 10000, 0}));
  EXPECT_TRUE(Node(actor, "Knight/Body/Hand/Sword"));
  EXPECT_FALSE(Node(actor, "Knight/Cape"));
  // A request made during the wait is accepted and takes the place of the command's "move". From
  // then on it counts as playing, although the model is not yet in view.
  EXPECT_TRUE(actor.PlayAnim("attack", 2));
  EXPECT_TRUE(actor.IsPlayingAnim("attack"));
  RunFrames();
  EXPECT_TRUE(Node(actor, "Knight/Cape"));
  EXPECT_EQ(loaded, 0);

  RunFrames(3);
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(Node(actor, "Knight")->localPosition(), Vector3::kZero);
  EXPECT_TRUE(actor.IsPlayingAnim("attack"));
  EXPECT_FALSE(actor.IsWaitingPlayAnim("attack"));
  EXPECT_NEAR(actor.GetCurrentNormalizedTime(0), 0.4f, 1e-4f);
  EXPECT_EQ(Node(actor, "Knight/Body/Hand")->childCount(), 1);
  const SceneObject* sword = Node(actor, "Knight/Body/Hand/Sword")->object();
  EXPECT_TRUE(sword->activeInHierarchy());
  // The layer is an index and the mask has one bit for each layer, so the index is shifted before
  // the two are compared.
  EXPECT_EQ(1 << sword->layer(), LayerMgr::MakeMask({LayerNames::Monster}));
  EXPECT_THAT(log.errors(), ElementsAre(EndsWith("Appearance cfg not found, id = 77")));
}

TEST_F(BattleActors, APooledModelIsShownInALaterFrameAndKeepsNothingOfItsLastUser) {
  BattleActor& first = Stage::SpawnShown(Armed);
  // Kept only to compare identities: the spawn below has to receive this very object from the
  // pool. The calls that follow leave it paused in "die", dissolved, dead and inactive, and each
  // of these would be visible if it were carried over.
  const SceneObject* model = first.entity()->sceneObject();
  first.PlayAnim("die");
  first.PauseAnim();
  first.SetDissolveValue(0.5f);
  first.SetAsDead();
  first.entity()->SetActive(false);
  first.UnLoad();

  int64_t shownIn = 0;
  int64_t madeIn = 0;
  BattleActor* second = nullptr;
  // The routine captures nothing and takes its variables as parameters. The lambda object is a
  // temporary that is gone after this statement, so captures would dangle once the routine resumes
  // from its wait, while the references lead to locals of the test.
  StartRoutine(BtleMgr::root(), [](BattleActor*& made, int64_t& frame, int64_t& shown) -> Routine {
    co_await FixedStep{};
    frame = Time::frameCount();
    made = &Stage::Spawn(
        [&](OnCreateActorCmd& cmd) { cmd.onActorEntityLoaded = [&](BattleActor&) { shown = Time::frameCount(); }; });
  }(second, madeIn, shownIn));
  RunFrames(5);
  // Even with a model ready in the pool, the callback comes one frame after the spawn and not
  // inside it.
  EXPECT_EQ(shownIn, madeIn + 1);
  EXPECT_EQ(second->entity()->sceneObject(), model);
  EXPECT_TRUE(model->activeInHierarchy());
  EXPECT_TRUE(second->IsPlayingAnim("idle"));
  // Time above zero shows that the animation is running, so the pause of the last user is gone.
  EXPECT_GT(second->GetCurrentNormalizedTime(0), 0);
  EXPECT_FALSE(second->isDead());
  EXPECT_FALSE(Node(*second, "Knight/Cape"));
  // Putting the cape on again shows that its material was cleaned as well as the model.
  second->SwitchAppearance(Stage::kCape);
  EXPECT_FALSE(MaterialAt(*second, "Knight/Cape").IsKeywordEnabled("DISSOLVE_ON"));
}

TEST_F(BattleActors, ALateModelNeverReachesAReusedActor) {
  // Each round unloads the actors after a different number of frames, from 0 to 4, so the unload
  // falls at different points of the loading. Clearing the pool first makes each round load again.
  for (int frames = 0; frames < 5; ++frames) {
    AssetsPool::Clear();
    std::vector<BattleActor*> actors;
    for (int i = 0; i < 20; ++i) actors.push_back(&Stage::Spawn(Armed));
    RunFrames(frames);
    for (BattleActor* actor : actors) actor->UnLoad();
    // The loop variable is a reference to the pointer, so the new wolves replace the unloaded
    // actors in the list.
    for (BattleActor*& actor : actors) actor = &Stage::Spawn([](OnCreateActorCmd& cmd) { cmd.modelId = Stage::kWolf; });
    ASSERT_TRUE(RunFramesUntil([&] { return actors.back()->isShown(); }));
    // These extra frames give a knight that is still on its way time to arrive. It would show as a
    // second child beside the wolf.
    RunFrames(5);
    for (BattleActor* actor : actors) {
      EXPECT_EQ(actor->transform()->childCount(), 1);
      EXPECT_TRUE(Node(*actor, "Wolf"));
      actor->UnLoad();
    }
  }
  EXPECT_THAT(log.errors(), IsEmpty());
}

TEST_F(BattleActors, TheLoadedCallbackMayUnloadAndAParentMayTakeTheObjectAway) {
  // The callback unloads the actor that is calling it. The weak handle turns empty once the actor
  // is gone, which is what the wait looks for.
  const Weak<BattleActor> brief =
      &Stage::Spawn([](OnCreateActorCmd& cmd) { cmd.onActorEntityLoaded = [](BattleActor& self) { self.UnLoad(); }; });
  ASSERT_TRUE(RunFramesUntil([&] { return !brief; }));

  SceneObject* view = SceneObject::Create("View");
  const auto inView = [&](OnCreateActorCmd& cmd) {
    Armed(cmd);
    cmd.parent = view->transform();
  };
  BattleActor& shown = Stage::SpawnShown(inView);
  shown.PlayFx(Stage::kAura);
  BattleActor& loading = Stage::Spawn(inView);
  // The parent takes the scene objects of both actors with it, one complete and playing an effect,
  // the other still loading. The actors themselves remain and must still accept calls until they
  // are unloaded.
  DestroyNow(view);
  for (BattleActor* orphan : {&shown, &loading}) {
    RunFrames(5);
    orphan->PlayFx(Stage::kAura);
    orphan->SwitchAppearance(Stage::kAxe);
    orphan->SwitchModel(Stage::kWolf, "move");
    orphan->SetShadowColor(Color::kWhite);
    // Frames run before and after the calls, so both the load that was pending and anything the
    // calls may have started have time to turn up in the scene.
    RunFrames(5);
    EXPECT_EQ(SceneObject::FindActive("Knight"), nullptr);
    EXPECT_EQ(SceneObject::FindActive("Wolf"), nullptr);
    EXPECT_EQ(SceneObject::FindActive("Spark"), nullptr);
    orphan->UnLoad();
  }
  // A new actor still gets a complete model, so what was destroyed with the parent has not spoilt
  // the pool.
  EXPECT_TRUE(Node(Stage::SpawnShown(Armed), "Knight/Body/Hand/Sword"));
  EXPECT_THAT(log.errors(), IsEmpty());
}

TEST_F(BattleActors, AModelThatCannotBeHadLeavesTheActorWithoutOne) {
  // The first id has no row, the second has a row whose model cannot be loaded. The texts must
  // match the logged ones letter for letter, spelling included.
  for (const auto& [modelId, line] : {std::pair(77, "[BattleActor] Model cfg not found, id = 77"),
                                      std::pair(Stage::kLostModel, "[BattleActor] Load model falied, modeId = 9")}) {
    BattleActor& actor = Stage::Spawn([&, modelId = modelId](OnCreateActorCmd& cmd) {
      cmd.modelId = modelId;
      cmd.onActorEntityLoaded = [](BattleActor&) { ADD_FAILURE(); };
    });
    // The wait is for the end of loading, as isShown would not come true for these actors.
    ASSERT_TRUE(RunFramesUntil([&] { return !actor.entity()->isLoading(); }));
    RunFrames(3);
    EXPECT_EQ(log.Count(line), 1);
    EXPECT_FALSE(actor.isEntityLoaded());
    // A switch needs a model to replace, so even the wolf, which can be loaded, is refused.
    EXPECT_FALSE(actor.SwitchModel(Stage::kWolf, ""));
  }
}

TEST_F(BattleActors, APauseHoldsTheAnimationAndWhatIsAskedForMeanwhile) {
  BattleActor& actor = Stage::Spawn([](OnCreateActorCmd& cmd) { cmd.aniName = "move"; });
  // Paused before there is a model: the pause is kept and applied when the model arrives, so its
  // speed is 0.
  actor.PauseAnim();
  ASSERT_TRUE(RunFramesUntil([&] { return actor.isShown(); }));
  EXPECT_EQ(actor.GetAnimSpeed(), 0);
  actor.ResumeAnim();
  EXPECT_TRUE(actor.IsPlayingAnim("move"));

  actor.SetAnimSpeed(3);
  actor.PauseAnim();
  // Pauses do not add up. One resume ends both, and the second pause must not take the current 0
  // for the speed to go back to, or 3 would be lost.
  actor.PauseAnim();
  actor.ResumeAnim();
  EXPECT_EQ(actor.GetAnimSpeed(), 3);

  actor.PauseAnim();
  // The return value is false because nothing plays yet, but the request is kept with its speed.
  // "move" stays current until the resume, which starts "die" at 2.
  EXPECT_FALSE(actor.PlayAnim("die", 2));
  EXPECT_TRUE(actor.IsPlayingAnim("move"));
  actor.ResumeAnim();
  EXPECT_TRUE(actor.IsPlayingAnim("die"));
  EXPECT_EQ(actor.GetAnimSpeed(), 2);
}

TEST_F(BattleActors, AStatePlaysOnTheLayerThatHasItAndAMissIsSearchedOnceForEachModel) {
  BattleActor& actor = Stage::SpawnShown([](OnCreateActorCmd& cmd) { cmd.modelId = Stage::kWolf; });
  EXPECT_FALSE(actor.PlayAnim("wave", 5));
  EXPECT_FALSE(actor.PlayAnim("wave", 5));
  // A failed request leaves the speed alone; the 5 it asked for is not applied.
  EXPECT_EQ(actor.GetAnimSpeed(), 1);
  // The search reports its miss once for two requests, while the failed play is reported for both.
  // The two texts differ in the capital of "Anim", so neither count includes the other's lines.
  EXPECT_EQ(log.Count("Anim is not found：modelId = 2, aniName = wave"), 1);
  EXPECT_EQ(log.Count("Play anim failed，anim is not found：modelId = 2, aniName = wave"), 2);

  ASSERT_TRUE(actor.SwitchModel(Stage::kKnight, "wave"));
  // The knight has "wave" on layer 1, so it plays there while "idle" goes on, and both count as
  // playing. The wolf's remembered miss does not apply to this model.
  EXPECT_TRUE(actor.entity()->GetComponent<Animator>()->IsCurrentState(1, "Arms.wave"));
  EXPECT_TRUE(actor.IsPlayingAnim("wave"));
  EXPECT_TRUE(actor.IsPlayingAnim("idle"));
}

TEST_F(BattleActors, AssetKindsChooseTheHolder) {
  for (const int kind : {0, 1, 2, 7}) {
    BattleActor& actor = Stage::SpawnShown([&](OnCreateActorCmd& cmd) {
      cmd.assetType = static_cast<ActorAssetType>(kind);
      cmd.sortingLayer = "Objects";
      cmd.sortingOrder = 4;
    });
    const auto* group = actor.GetComponent<SortingGroup>();
    // A missing group makes the left side false, so this one line asks for the sorting key with
    // kind 1 and for its absence with the others.
    EXPECT_EQ(group && group->sortingKey() == SortingKey::Of("Objects", 4), kind == 1) << kind;
    // Only kind 2 refuses the animation. The 7 is treated like 0 in both checks.
    EXPECT_EQ(actor.PlayAnim("move"), kind != 2) << kind;
  }
}

TEST_F(BattleActors, ASwitchedModelIsAnimatedAndWearsTheAppearances) {
  BattleActor& actor = Stage::SpawnShown(Armed);
  Stage::SpawnShown([](OnCreateActorCmd& cmd) { cmd.modelId = Stage::kWolf; }).UnLoad();
  // Switching to the model that is already worn succeeds without playing the name given. The lost
  // model is refused, and after both calls the actor is still in "idle".
  EXPECT_TRUE(actor.SwitchModel(Stage::kKnight, "die"));
  EXPECT_FALSE(actor.SwitchModel(Stage::kLostModel, "die"));
  EXPECT_TRUE(actor.IsPlayingAnim("idle"));

  for (const auto& [modelId, name] : {std::pair(Stage::kWolf, "Wolf"), std::pair(Stage::kKnight, "Knight")}) {
    ASSERT_TRUE(actor.SwitchModel(modelId, "move"));
    // Fifteen frames are half a second. The height of Body read below shows that the new model is
    // really being moved by "move" and not just reported as playing it.
    RunFrames(15);
    ASSERT_EQ(actor.transform()->childCount(), 1);
    Transform* model = Node(actor, name);
    ASSERT_TRUE(model);
    EXPECT_TRUE(model->Find("Body/Hand/Sword") && model->Find("Cape"));
    EXPECT_NEAR(model->Find("Body")->position().y, 0.5f, 1e-3f);
    EXPECT_EQ(model->object()->layer(), actor.sceneObject()->layer());
    EXPECT_EQ(actor.modelId(), modelId);
  }
}

TEST_F(BattleActors, AppearanceChangesDuringLoadingWaitAndFailedOnesChangeNothing) {
  BattleActor& actor = Stage::Spawn(Armed);
  // While loading, a change of model is refused, but changes of appearance are accepted and take
  // effect on the finished model.
  EXPECT_FALSE(actor.SwitchModel(Stage::kWolf, ""));
  EXPECT_TRUE(actor.SwitchAppearance(Stage::kAxe));
  actor.RemoveAppearance(Stage::kCape);
  ASSERT_TRUE(RunFramesUntil([&] { return actor.isShown(); }));
  EXPECT_FALSE(Node(actor, "Knight/Cape"));

  EXPECT_FALSE(actor.SwitchAppearance(Stage::kLostAppearance));
  EXPECT_FALSE(actor.SwitchAppearance(77));
  // The axe has already replaced the sword, so this removal finds nothing to take off and must
  // leave the axe in the hand.
  actor.RemoveAppearance(Stage::kSword);
  const Transform* hand = Node(actor, "Knight/Body/Hand");
  ASSERT_EQ(hand->childCount(), 1);
  EXPECT_EQ(hand->GetChild(0)->name(), "Axe");

  EXPECT_TRUE(actor.SwitchAppearance(Stage::kSword));
  ASSERT_EQ(hand->childCount(), 1);
  EXPECT_EQ(hand->GetChild(0)->name(), "Sword");
  // Removing the sword leaves the hand empty; the axe it replaced does not come back.
  actor.RemoveAppearance(Stage::kSword);
  EXPECT_EQ(hand->childCount(), 0);
}

TEST_F(BattleActors, AnAppearanceIsPosedByItsRowAndBoundToItsWearersBones) {
  SetRows<ModelCfgMgr>(stage.package, {{1, "Stage", "Knight"}, {2, "Stage", "Wolf"}, {3, "Stage", "Coat"}});
  // The first row names a node that the knight lacks, the second names none but still gives an
  // offset. The two cases are posed differently below.
  SetRows<AppearanceCfgMgr>(stage.package, {{1, 200, 3, "Nose", {0, 1, 0}, {0, 30, 0}}, {2, 200, 3, "", {5, 5}}});
  BattleActor& actor = Stage::SpawnShown([](OnCreateActorCmd& cmd) {
    cmd.eulerAngles = {0, 90, 0};
    cmd.appearanceIds = {1};
  });
  EXPECT_EQ(log.Count("外观所绑定的挂点在根模型中不存在，appearanceId = 1 boneName = Nose"), 1);
  // With its node missing, the coat hangs directly below the model and the error is logged.
  const Transform* coat = Node(actor, "Knight/Coat");
  ASSERT_TRUE(coat);
  const auto* skin = coat->object()->GetComponent<SkinnedMeshRenderer>();
  EXPECT_THAT(skin->bones(), ElementsAre(Node(actor, "Knight/Body/Hand"), Node(actor, "Knight/Tail")));

  actor.SwitchModel(2, "");
  EXPECT_EQ(skin->rootBone(), Node(actor, "Wolf/Body"));
  // The wolf has no Tail. That entry becomes null and keeps its place, so the order of the bones
  // stays the same.
  EXPECT_THAT(skin->bones(), ElementsAre(Node(actor, "Wolf/Body/Hand"), nullptr));
  EXPECT_EQ(coat->localPosition(), Vector3::kUp);
  // The actor is turned by 90 degrees, yet the coat reads 30 and not 120: the row's angles hold in
  // the world, while its position is local.
  EXPECT_NEAR(coat->eulerAngles().y, 30, 1e-3f);

  actor.RemoveAppearance(1);
  actor.SwitchAppearance(2);
  // The same coat comes back from the pool. The second row names no node, so its offset of 5 is
  // not applied, and nothing of the first row's pose may remain.
  ASSERT_EQ(Node(actor, "Wolf/Coat"), coat);
  EXPECT_EQ(coat->localPosition(), Vector3::kZero);
  EXPECT_EQ(coat->localEulerAngles(), Vector3::kZero);
}

TEST_F(BattleActors, DissolveTouchesOneActorsAppearancesEvenAfterAShadow) {
  BattleActor& bystander = Stage::SpawnShown(Armed);
  BattleActor& actor = Stage::Spawn([](OnCreateActorCmd& cmd) {
    Armed(cmd);
    cmd.positon = {0, 3, 0};
  });
  // Set while the model is still loading, so the colour has to be kept and applied later. The
  // ground value of 3 is the height at which the actor was spawned.
  actor.SetShadowColor({1, 0, 0, 1});
  ASSERT_TRUE(RunFramesUntil([&] { return actor.isShown(); }));
  EXPECT_EQ(MaterialAt(actor, "Knight/Cape").GetFloat(ShaderMgr::ID_SHADOWGOUND), 3);
  EXPECT_EQ(MaterialAt(actor, "Knight/Cape").GetColor(ShaderMgr::ID_SHADOWCOLOR), (Color{1, 0, 0, 1}));

  // Values are held between 0 and 1: -1 becomes 0 and 7 becomes 1. One as small as 0.005 counts as
  // 0, and at 0 the keyword is switched off.
  for (const auto& [given, shown] : {std::pair(0.5f, 0.5f), {0.005f, 0.0f}, {-1.0f, 0.0f}, {7.0f, 1.0f}}) {
    actor.SetDissolveValue(given);
    const Material& material = MaterialAt(actor, "Knight/Cape");
    EXPECT_EQ(material.GetFloat(ShaderMgr::DISSOLVE_VALUE), shown) << given;
    EXPECT_EQ(material.IsKeywordEnabled("DISSOLVE_ON"), shown > 0) << given;
  }
  // The bystander wears the same cape, so a material shared between the two actors would show the
  // keyword here. The actor's own body is left out as well.
  EXPECT_FALSE(MaterialAt(bystander, "Knight/Cape").IsKeywordEnabled("DISSOLVE_ON"));
  EXPECT_FALSE(MaterialAt(actor, "Knight/Body").IsKeywordEnabled("DISSOLVE_ON"));
}

TEST_F(BattleActors, AShadowFallsFromTheModelAsFromEachPartThatItWears) {
  // The numbers serve as model ids, and kBlade is also the id of the appearance that uses the
  // blade model.
  enum { kRig = 1, kHull, kBlade };
  SetRows<ModelCfgMgr>(stage.package, {{kRig, "Stage", "Rig"}, {kHull, "Stage", "Hull"}, {kBlade, "Stage", "Blade"}});
  SetRows<AppearanceCfgMgr>(stage.package, {{kBlade, 500, kBlade, "Root/Hand"}});
  BattleActor& actor = Stage::Spawn([](OnCreateActorCmd& cmd) {
    cmd.modelId = kRig;
    cmd.appearanceIds = {kBlade};
    cmd.positon = {0, 3, 0};
  });
  const Color shadow{0.2f, 0.2f, 0.2f, 0.7f};
  actor.SetShadowColor(shadow);
  ASSERT_TRUE(RunFramesUntil([&] { return actor.isShown(); }));
  const auto expectShadowAt = [&](const char* path) {
    EXPECT_EQ(MaterialAt(actor, path).GetFloat(ShaderMgr::ID_SHADOWGOUND), 3) << path;
    EXPECT_EQ(MaterialAt(actor, path).GetColor(ShaderMgr::ID_SHADOWCOLOR), shadow) << path;
  };
  expectShadowAt("Rig/Mesh");
  expectShadowAt("Rig/Root/Hand/Blade");
  // The model that takes its place casts it as well.
  ASSERT_TRUE(actor.SwitchModel(kHull, ""));
  // The colour is not set again after the switch; the actor passes it on to the new model.
  expectShadowAt("Hull/Mesh");
  EXPECT_THAT(log.errors(), IsEmpty());
}

TEST_F(BattleActors, TheAnimationHookCallsBackOnceTheAnimationHasPlayedOut) {
  BattleActor& actor = Stage::Spawn();
  auto* hook = actor.GetOrAddComponent<ActorAnimHook>();
  std::vector<std::string> called;
  const auto play = [&](const char* name) {
    // The name is captured by value because the callback runs after this lambda has returned, when
    // its parameter no longer exists.
    return hook->PlayAnim(actor, name, [&, name] { called.push_back(name); });
  };

  actor.PauseAnim();
  EXPECT_TRUE(play("attack"));
  ASSERT_TRUE(RunFramesUntil([&] { return actor.isShown(); }));
  // A second is longer than the attack lasts, but paused time does not count. After the resume, 14
  // frames are still too few and 19 are enough.
  RunSeconds(1);
  actor.ResumeAnim();
  RunFrames(14);
  EXPECT_THAT(called, IsEmpty());
  RunFrames(5);
  EXPECT_THAT(called, ElementsAre("attack"));

  play("die");
  // Another animation takes the place of "die", and that ends the wait too: the callback runs
  // although "die" has not played out.
  actor.PlayAnim("move");
  RunFrames(2);
  // An animation that cannot be played returns false and still calls back, so a caller waiting on
  // the callback is not left hanging.
  EXPECT_FALSE(play("fly"));
  play("attack");
  // Unloading drops the pending callback, which is why the second "attack" is missing from the
  // list.
  actor.UnLoad();
  RunSeconds(2);
  EXPECT_THAT(called, ElementsAre("attack", "die", "fly"));
}

}  // namespace
}  // namespace vostrel
