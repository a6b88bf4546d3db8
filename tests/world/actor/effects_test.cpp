// Effects on actors and in the scene, and the sprite components.

#include <gmock/gmock.h>

#include "app/services/time_mgr.h"
#include "config/tables/model_tables.h"
#include "engine/assets/atlas.h"
#include "engine/render/sprite_renderer.h"
#include "res/pools/assets_pool.h"
#include "res/render/shader_mgr.h"
#include "support/battle_stage.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/printers.h"
#include "support/table_rows.h"
#include "support/test_bundles.h"
#include "world/actor/fx_mgr.h"
#include "world/actor/sprite_anim.h"
#include "world/battle/btle_mgr.h"

namespace vostrel {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;
using Stage = BattleStage;

// Needs an effect whose instance has arrived and whose own object carries the renderer.
int SortingOrderOf(const GObject* go) { return go->object()->GetComponent<Renderer>()->sortingOrder(); }

// The actor is spawned and shown before the log capture starts, so the errors a test sees come
// from its own steps. Its knight is already one child below the actor, which the counts of
// children include.
class Effects : public testing::Test {
 protected:
  /// With the template at hand, an instance arrives inside the call that asks for it.
  static void Warm() { AssetsPool::GetFx("Stage", "Spark")->Recycle(); }

  BattleStage stage;
  BattleActor& actor = Stage::SpawnShown();
  LogCapture log;
};

// Both rows use the same asset and differ in offset and in the fields after it, so each difference
// in the result comes from the row or from the call.
TEST_F(Effects, AnActorEffectIsPlacedAndSortedByItsRow) {
  SetRows<EffectCfgMgr>(stage.package, {{1, "", "Stage", "Spark", 0, 0, {2, 2, 2}, {1, 0.5f, 0}, false, 2},
                                        {2, "", "Stage", "Spark", 0, 0, {2, 2, 2}, {0, 0, -0.5f}}});
  Warm();
  const GObject* go = ActorFx::Find(actor.PlayFx(1))->go();
  EXPECT_EQ(go->trans()->parent(), actor.transform());
  // The row's offset is {1, 0.5, 0}. The height comes out 2 higher, and a depth of 0 becomes -0.1,
  // while the -0.5 of the second row is kept further down.
  EXPECT_EQ(go->trans()->localPosition(), (Vector3{1, 2.5f, -0.1f}));
  EXPECT_EQ(go->trans()->localScale(), (Vector3{2, 2, 2}));
  EXPECT_EQ(go->object()->layer(), actor.sceneObject()->layer());
  EXPECT_TRUE(go->object()->activeInHierarchy());
  EXPECT_EQ(SortingOrderOf(go), 3000);

  // Given a node, PlayFx returns the effect before it starts, so it can still be changed; here the
  // scale of 3 replaces the row's 2. The node does not exist, so the effect falls back to the
  // actor itself and logs that.
  IActorFx* fx = actor.PlayFx(2, "Nose");
  fx->SetScale(3, 3, 3).Start();
  EXPECT_EQ(fx->go()->trans()->parent(), actor.transform());
  EXPECT_EQ(fx->go()->trans()->localPosition(), (Vector3{0, 2, -0.5f}));
  EXPECT_EQ(fx->go()->trans()->localScale(), (Vector3{3, 3, 3}));

  // Both ids give -1, but 0 passes without a word, while 77 is logged as a missing row.
  EXPECT_EQ(actor.PlayFx(0), -1);
  EXPECT_EQ(actor.PlayFx(77), -1);
  EXPECT_THAT(log.errors(), ElementsAre(EndsWith("特效挂点不存在：fxId = 2  hangNode = Nose"),
                                        EndsWith("Effect cfg not found, id = 77")));
}

TEST_F(Effects, AnActorEffectLastsItsDelayAndItsTimeOrUntilItsActorGoes) {
  // With the template loaded, any wait for the late spark is its own delay and not the time of
  // loading.
  Warm();
  const int aura = actor.PlayFx(Stage::kAura);
  int completed = 0;
  IActorFx* fx = actor.PlayFx(Stage::kLateSpark, "");
  const int spark = fx->SetOnComplete([&] { ++completed; }).Start();
  // Counted from the start, there is no instance after 5 frames, there is one after 21, and after
  // 23 the effect has ended and called back once. The aura goes on.
  RunFrames(5);
  EXPECT_FALSE(fx->go());
  RunFrames(16);
  EXPECT_TRUE(fx->go());
  RunFrames(2);
  EXPECT_FALSE(actor.IsFxPlaying(spark));
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(actor.IsFxPlaying(aura));

  // The handle is taken while the aura can still be found by its id. After the unload the effect
  // is gone, but its instance lives on, inactive, and can be used again.
  const Weak<SceneObject> instance = ActorFx::Find(aura)->go()->object();
  actor.UnLoad();
  RunFrames();
  EXPECT_FALSE(BattleActor::IsFxPlaying(aura));
  ASSERT_TRUE(instance);
  EXPECT_FALSE(instance->activeInHierarchy());
}

TEST_F(Effects, ALateInstanceOrTimerNeverReachesTheSlotsNextEffect) {
  // Nothing is warmed here, so these three are stopped while an instance, a delay or a shrinking
  // is still pending. The aura started next must not be touched when these come due.
  actor.StopFx(actor.PlayFx(Stage::kSpark), 200);
  actor.StopFx(actor.PlayFx(Stage::kLateSpark));
  FxMgr::StopFx(FxMgr::PlaySceneFx(Stage::kSpark)->Play(true));
  const int aura = actor.PlayFx(Stage::kAura);
  ASSERT_TRUE(RunFramesUntil([&] { return ActorFx::Find(aura)->go(); }));

  // The same again with the template at hand, so now the stopped spark had its instance and its
  // timer. The second that follows is long enough for that timer to run out.
  actor.StopFx(actor.PlayFx(Stage::kSpark));
  const int next = actor.PlayFx(Stage::kAura);
  RunSeconds(1);
  EXPECT_TRUE(actor.IsFxPlaying(next));
  // The three children are the model and the two auras; an instance that came late would be a
  // fourth.
  EXPECT_EQ(actor.transform()->childCount(), 3);
  EXPECT_EQ(FxMgr::fxRoot()->childCount(), 0);
  EXPECT_THAT(log.errors(), IsEmpty());
}

TEST_F(Effects, AScaledStopShrinksTheEffectFirst) {
  Warm();
  const int id = actor.PlayFx(Stage::kAura);
  actor.StopFx(id, 200);
  // The 200 are milliseconds, or six frames. After three of them the scale is half of what it was,
  // and after six the effect is over.
  RunFrames(3);
  ASSERT_TRUE(actor.IsFxPlaying(id));
  EXPECT_NEAR(ActorFx::Find(id)->go()->trans()->localScale().x, 0.5f, 1e-3f);
  RunFrames(3);
  EXPECT_FALSE(actor.IsFxPlaying(id));

  const int cutShort = actor.PlayFx(Stage::kAura);
  actor.StopFx(cutShort, 200);
  // A stop without a time ends the shrinking effect at once. Nine frames are more than the
  // shrinking had left, so if it still ran, the next aura would not be at full scale.
  actor.StopFx(cutShort);
  const int next = actor.PlayFx(Stage::kAura);
  RunFrames(9);
  ASSERT_TRUE(actor.IsFxPlaying(next));
  EXPECT_EQ(ActorFx::Find(next)->go()->trans()->localScale(), Vector3::kOne);
}

TEST_F(Effects, AnEffectThatCannotLoadCompletesAndItsCallbackMayPlayTheNext) {
  int onActor = 0;
  int inScene = 0;
  IActorFx* fx = actor.PlayFx(Stage::kLostEffect, "");
  // The callback stops the effect that is just completing and starts another from inside it, so
  // completion has to cope with both.
  fx->SetOnComplete([&] {
    actor.StopFx(fx->uniqueId());
    onActor = actor.PlayFx(Stage::kAura);
  });
  fx->Start();
  FxMgr::PlaySceneFx(Stage::kLostEffect)->SetOnComplete([&] {
    // Clear ends the scene's effects while one of them is calling back. The aura started after it
    // must survive.
    BtleMgr::Clear();
    inScene = FxMgr::PlaySceneFx(Stage::kAura)->id();
  });
  // The ids start at 0, so the wait ends only after both callbacks have run and the new scene aura
  // is the one child of the root.
  ASSERT_TRUE(RunFramesUntil([&] { return onActor && inScene && FxMgr::fxRoot()->childCount() == 1; }));
  EXPECT_TRUE(actor.IsFxPlaying(onActor));
}

TEST_F(Effects, EffectsOnNodesFollowAChangeOfModelOrAppearance) {
  // Each instance is read right after Start, so it has to arrive inside that call.
  Warm();
  actor.SwitchAppearance(Stage::kCape);
  std::vector<const Transform*> instances;
  for (const char* node : {"Body/Hand", "Tail", "Cape"})
    instances.push_back(ActorFx::Find(actor.PlayFx(Stage::kAura, node)->Start())->go()->trans());
  EXPECT_EQ(instances[1]->parent(), actor.transform()->Find("Knight/Tail"));

  actor.SwitchModel(Stage::kWolf, "");
  // Each effect looks for its node again on the new model. The wolf has no Tail, so that one moves
  // to the actor itself, and the cape's effect follows the cape onto the wolf.
  EXPECT_EQ(instances[0]->parent(), actor.transform()->Find("Wolf/Body/Hand"));
  EXPECT_EQ(instances[1]->parent(), actor.transform());
  EXPECT_EQ(instances[2]->parent(), actor.transform()->Find("Wolf/Cape"));
  actor.RemoveAppearance(Stage::kCape);
  // The effect is moved to the actor when its node is taken off, instead of leaving with the cape.
  EXPECT_EQ(instances[2]->parent(), actor.transform());
}

TEST_F(Effects, ASceneEffectShowsFromTheNextUpdateAndEndsByTheClockThatPauses) {
  Warm();
  int completed = 0;
  const Weak<Fx> fx = &FxMgr::PlaySceneFx(Stage::kSpark, {1, 2, 3}, {0, 90, 0})->SetOnComplete([&] { ++completed; });
  const Weak<Fx> aura = FxMgr::PlaySceneFx(Stage::kAura);
  // A scene effect has no instance yet even with the template at hand; it is placed in the next
  // update.
  EXPECT_FALSE(fx->go());
  RunFrames();
  EXPECT_EQ(fx->go()->position(), (Vector3{1, 2, 3}));
  EXPECT_EQ(fx->go()->forward(), Vector3::kRight);
  EXPECT_EQ(fx->go()->object()->GetComponent<SortingGroup>()->sortingLayerName(), "Objects");

  // The paused second does not age the spark. It is alive after 1 + 14 running frames and gone two
  // frames later.
  TimeMgr::OnPause();
  RunSeconds(1);
  TimeMgr::OnResume();
  RunFrames(14);
  EXPECT_TRUE(fx);
  RunFrames(2);
  EXPECT_FALSE(fx);
  EXPECT_EQ(completed, 1);

  ASSERT_TRUE(aura);
  BtleMgr::Clear();
  EXPECT_FALSE(aura);
  EXPECT_EQ(FxMgr::fxRoot()->childCount(), 0);
}

TEST_F(Effects, APooledInstanceKeepsNothingOfItsLastUser) {
  Fx* first = FxMgr::PlaySceneFx(Stage::kAura, {}, {0, 90, 0});
  // Without Warm, Play(false) still has the instance ready on return, since go() is used on the
  // next line.
  first->Play(false);
  const GObject* go = first->go();
  first->Stop();

  const int id = actor.PlayFx(Stage::kAura);
  // The tests that follow mean something only if this is the same instance. It was turned by 90
  // degrees in the scene and must lose that on the actor, where its sorting group is off.
  ASSERT_EQ(ActorFx::Find(id)->go(), go);
  EXPECT_EQ(go->trans()->localEulerAngles(), Vector3::kZero);
  const auto* group = go->object()->GetComponent<SortingGroup>();
  EXPECT_FALSE(group->enabled());
  actor.StopFx(id);

  FxMgr::PlaySceneFx(Stage::kAura)->Play(false);
  ASSERT_EQ(go->trans()->parent(), FxMgr::fxRoot());
  // Back in the scene, the layer and order that the actor gave it are reset and the sorting group
  // is on again.
  EXPECT_EQ(go->object()->layer(), 0);
  EXPECT_EQ(SortingOrderOf(go), 0);
  EXPECT_TRUE(group->enabled());
}

class SpriteComponents : public testing::Test {
 protected:
  /// An active object with an agent for the sprites P1 to P3, whose widths are their numbers, and one more component.
  SceneObject* Make(const std::string& component) {
    // The given component is listed ahead of the renderer and the agent, so it has to work
    // although they come after it on the object.
    InstallBundles(package,
                   {{"Art.bundle/Bird.atlas/P1.png", SolidPng(1, 1)},
                    {"Art.bundle/Bird.atlas/P2.png", SolidPng(2, 1)},
                    {"Art.bundle/Bird.atlas/P3.png", SolidPng(3, 1)},
                    {"Art.bundle/Flier.json", R"({"components": [)" + component + R"(, {"type": "SpriteRenderer"},
                               {"type": "SpriteRendererAgent", "atlas": {"ref": "Bird"}, "spriteName": "P1"}]})"}});
    SceneObject* object = AssetsPool::GetObject("Art", "Flier")->object();
    object->SetActive(true);
    return object;
  }

  /// The number that shows now and after each further tenth of a second; "-" for none.
  static std::string Watch(const SceneObject* object, int tenths) {
    std::string seen;
    // The first look runs no frames, so the result has one character more than the tenths asked
    // for.
    for (int i = 0; i <= tenths; ++i) {
      RunFrames(i > 0 ? 3 : 0);
      const auto& sprite = object->GetComponent<SpriteRenderer>()->sprite();
      seen += sprite ? Format("{0}", sprite->rect.width) : "-";
    }
    return seen;
  }

  TestPackage package;
  LogCapture log;
};

TEST_F(SpriteComponents, FramesPlayInOrderAndADisableGoesBackToTheFirst) {
  SceneObject* object = Make(R"({"type": "SpriteAnim", "prefix": "P", "beginIndex": 1, "endIndex": 3})");
  EXPECT_EQ(Watch(object, 4), "12312");
  auto* anim = object->GetComponent<SpriteAnim>();
  struct Case {
    PlayType type;
    int begin;
    int end;
    const char* seen;
  };
  // The last frame of a single play gives way to the first at once.
  for (const auto& [type, begin, end, seen] : {Case{PlayType::Once, 1, 3, "12111"}, Case{PlayType::Loop, 3, 3, "33333"},
                                               Case{PlayType::Loop, 2, 1, "33333"}}) {
    // The new range is set on a running animation and taken up by switching it off and on. The
    // cases build on each other: in the last one begin lies past end, nothing plays, and the P3 of
    // the case before it stays.
    anim->Play();
    anim->playType = type;
    anim->beginIndex = begin;
    anim->endIndex = end;
    anim->SetEnabled(false);
    anim->SetEnabled(true);
    EXPECT_EQ(Watch(object, 4), seen);
  }
  EXPECT_THAT(log.errors(), IsEmpty());
}

TEST_F(SpriteComponents, TheAgentShowsNothingForWhatItCannotFind) {
  SceneObject* object = Make(R"({"type": "SpriteUVAnim"})");
  auto* agent = object->GetComponent<SpriteRendererAgent>();
  EXPECT_EQ(Watch(object, 0), "1");
  for (const char* name : {"P9", ""}) {
    // P2 is shown again before each bad name, so the blank that follows is the work of that name
    // and not left over from the one before.
    agent->SetSpriteName("P2");
    EXPECT_EQ(Watch(object, 0), "2");
    agent->SetSpriteName(name);
    EXPECT_EQ(Watch(object, 0), "-");
  }
  // Without an atlas the name cannot be looked up, which gives an error of its own.
  agent->SetAtlas(nullptr);
  agent->SetSpriteName("P1");
  EXPECT_THAT(log.errors(), ElementsAre(EndsWith("[SpriteRendererAgent] Sprite[Bird-->P9] is not exist or null"),
                                        EndsWith("SpriteName is null or empty!"),
                                        EndsWith("SetSprite[name = P1] failed, atlas is null!")));

  RunFrames();
  // This component was given no speed, and after a frame the renderer's material has no speed
  // property. Destroying the object must still leave a scrolling material to be had.
  EXPECT_FALSE(object->GetComponent<SpriteRenderer>()->sharedMaterial()->HasProperty(ShaderMgr::ID_SPEEDX));
  DestroyNow(object);
  EXPECT_TRUE(ShaderMgr::GetMaterial(ShaderMgr::SpriteUV));
}

TEST_F(SpriteComponents, AScrollingSpriteBorrowsAMaterialForItsLife) {
  SceneObject* object = Make(R"({"type": "SpriteUVAnim", "speed": [2, -1]})");
  RunFrames();
  // The copy keeps the material alive past the object, so it can be compared after the
  // destruction.
  const std::shared_ptr<Material> material = object->GetComponent<SpriteRenderer>()->sharedMaterial();
  EXPECT_EQ(material->shader(), ShaderMgr::Find(ShaderMgr::SpriteUV));
  EXPECT_EQ(material->GetFloat(ShaderMgr::ID_SPEEDX), 2);
  EXPECT_EQ(material->GetFloat(ShaderMgr::ID_SPEEDY), -1);
  // While the sprite holds the material, a request gets a different one. Once the object is
  // destroyed, the next request gets this one back.
  EXPECT_NE(ShaderMgr::GetMaterial(ShaderMgr::SpriteUV), material);
  DestroyNow(object);
  EXPECT_EQ(ShaderMgr::GetMaterial(ShaderMgr::SpriteUV), material);
}

}  // namespace
}  // namespace vostrel
