/*
 * Steps animators, clip players, particle emitters and trails by a known number of frames, then
 * checks poses, counts or pixels against values worked out by hand; it also casts rays at box
 * colliders. A frame lasts 1/30 second, so a clip of one second that moves by 30 advances one unit
 * per frame. ArmClip supplies the clips for the animator and clip player tests, and FromJson
 * builds objects from template text for the renderer tests.
 */
#include "engine/base/json.h"
#include "engine/render/animator.h"
#include "engine/render/box_collider.h"
#include "engine/render/clip_player.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/particle_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/instancing.h"
#include "stage.h"
#include "support/frames.h"

namespace vostrel {
namespace {

/// Takes a property of the child "arm" from zero to `end` in a second.
std::shared_ptr<AnimationClip> ArmClip(std::string name, TrackProperty property, Vector4 end, bool loops) {
  // The second track names a child that the tests never create, so each use also checks that a
  // track without a target does no harm to the others.
  auto clip = std::make_shared<AnimationClip>();
  clip->SetName(std::move(name));
  clip->tracks = {{.path = "arm", .property = property, .times = {0, 1}, .values = {{}, end}},
                  {.path = "missing", .times = {0}, .values = {{}}}};
  clip->length = 1;
  clip->loops = loops;
  return clip;
}

// The template is a temporary that goes once the object has been made from it, so the object must
// not depend on it.
SceneObject* FromJson(std::string_view json) { return Instantiate(*LoadTemplate(JsonDocument(json).root())); }

class AnimatorTest : public testing::Test {
 protected:
  // Both members below are initialised before this body runs, so the arm already exists when the
  // layers are set. The 2 after the "wave" clip is its speed.
  AnimatorTest() {
    animator->SetLayers({{"Base",
                          {{"walk", ArmClip("", TrackProperty::Position, {30, 0, 0}, true)},
                           {"die", ArmClip("", TrackProperty::EulerAngles, {0, 0, 90}, false)}}},
                         {"Upper", {{"wave", ArmClip("", TrackProperty::Position, {0, 30, 0}, true), 2}}}});
  }

  Animator* animator = Spawn<Animator>();
  Transform* arm = SceneObject::Create("arm", animator->transform())->transform();
};

TEST_F(AnimatorTest, LoopsItsDefaultStateOnScaledTime) {
  RunFrames(40);
  EXPECT_TRUE(animator->IsCurrentState(0, "walk"));
  // Normalized time keeps counting through loops, 40 / 30 here, while the pose uses only the
  // fraction: a third of 30 is 10.
  EXPECT_NEAR(animator->NormalizedTime(0), 40 / 30.0f, 1e-4);
  EXPECT_NEAR(arm->localPosition().x, 10, 1e-3);
  Time::SetTimeScale(0.5f);
  // Time scale 0.5 and speed 4 multiply to 2, so five frames move the arm by 10 more.
  animator->SetSpeed(4);
  RunFrames(5);
  EXPECT_NEAR(arm->localPosition().x, 20, 1e-3);
}

TEST_F(AnimatorTest, AFinishedStateStaysCurrentAndTheNextUndoesItsPose) {
  RunFrames(10);
  ASSERT_TRUE(animator->Play("Base.die", 0, 0.5f));
  RunSeconds(1);
  EXPECT_TRUE(animator->IsCurrentState(0, "die"));
  // Starting at 0.5 and running for a second gives 1.5: the time runs on past the end while the
  // pose holds at 90 degrees.
  EXPECT_NEAR(animator->NormalizedTime(0), 1.5f, 1e-4);
  EXPECT_NEAR(arm->localEulerAngles().z, 90, 1e-3);
  // Walking had moved the arm to x 10. "die" has no position track, so the zero shows that the
  // change of state restored it.
  EXPECT_EQ(arm->localPosition(), Vector3::kZero);
  animator->Play("walk");
  RunFrames();
  EXPECT_EQ(arm->localRotation(), Quaternion{});
}

TEST_F(AnimatorTest, AHigherLayerOverridesOnceItPlays) {
  EXPECT_FALSE(animator->IsCurrentState(1, "wave"));
  EXPECT_FALSE(animator->HasState(0, "wave"));
  // A layer prefix must match the layer asked for, and layer 2 does not exist, so both calls are
  // refused without changing what plays.
  EXPECT_FALSE(animator->Play("Base.wave", 1));
  EXPECT_FALSE(animator->Play("wave", 2));
  ASSERT_TRUE(animator->Play("Upper.wave", 1));
  RunFrames(5);
  // At speed 2, five frames cover a third of the clip, 10 of 30. The x of 0 shows that the upper
  // layer replaces the walk, which would have reached 5, rather than adding to it.
  EXPECT_LT(Distance(arm->localPosition(), {0, 10, 0}), 1e-3);
  EXPECT_TRUE(animator->IsCurrentState(0, "walk"));
}

TEST_F(AnimatorTest, RestartsOnActivationWithItsSpeedKept) {
  animator->SetSpeed(2);
  animator->Play("die");
  RunFrames(10);
  animator->object()->SetActive(false);
  // Play is refused while the object is inactive.
  EXPECT_FALSE(animator->Play("die"));
  RunFrames(10);
  animator->object()->SetActive(true);
  RunFrames(3);
  EXPECT_TRUE(animator->IsCurrentState(0, "walk"));
  // Three frames at the kept speed of 2 give 6, so the walk began again from its start.
  EXPECT_NEAR(arm->localPosition().x, 6, 1e-3);
  EXPECT_EQ(arm->localRotation(), Quaternion{});
}

TEST_F(AnimatorTest, ACopyMovesItsOwnObjectsAndSurvivesTheirLoss) {
  RunFrames(10);
  Transform* copy = Instantiate(*animator->object())->transform();
  DestroyNow(arm->object());
  RunFrames(3);
  // The copy starts its clip afresh, so it is at 3 and not at 13. The original runs on during
  // these frames with its arm destroyed.
  EXPECT_NEAR(copy->Find("arm")->localPosition().x, 3, 1e-3);
}

// A copy prepares its playbacks when it is made; layers given to it afterwards, before it runs, are the ones it plays.
TEST_F(AnimatorTest, ACopyIsInItsDefaultStatesBeforeItRunsAndTakesNewLayers) {
  auto* copy = Instantiate(*animator->object())->GetComponent<Animator>();
  EXPECT_TRUE(copy->IsCurrentState(0, "walk"));
  EXPECT_FALSE(copy->IsCurrentState(1, "wave"));
  EXPECT_EQ(copy->NormalizedTime(0), 0);
  copy->SetLayers({{"Base", {{"lift", ArmClip("", TrackProperty::Position, {0, 0, 30}, true)}}}});
  EXPECT_TRUE(copy->IsCurrentState(0, "lift"));
  RunFrames(10);
  EXPECT_NEAR(copy->transform()->Find("arm")->localPosition().z, 10, 1e-3);
  // The new layers replace the old ones entirely, so "walk" is no longer known.
  EXPECT_FALSE(copy->Play("walk"));
}

TEST(AnimationTrack, InterpolatesAsItSaysAndHoldsItsEnds) {
  AnimationTrack track{.times = {1, 3}, .values = {{10}, {20}}};
  // Times outside the keys hold the nearest end. At 2.5, three quarters of the way from 1 to 3,
  // the value is 10 + 0.75 * 10 = 17.5.
  for (auto [time, value] : {std::pair{0.0f, 10.0f}, {2.5f, 17.5f}, {9, 20}}) EXPECT_EQ(track.ValueAt(time).x, value);
  track.interpolation = Interpolation::Step;
  EXPECT_EQ(track.ValueAt(2.5f).x, 10);
  track.interpolation = Interpolation::Spline;
  // A spline needs three values for each time, the incoming tangent, the value and the outgoing
  // tangent, so two values for two times are invalid.
  EXPECT_THROW(track.Validate(), DataError);
  // The outer tangents are 99 because nothing may use them; a mix-up in the order would show in
  // the result. Halfway between the keys the curve gives 15 + 2 * (8 + 4) / 8 = 18.
  track.values = {{99}, {10}, {8}, {-4}, {20}, {99}};
  EXPECT_FLOAT_EQ(track.ValueAt(2).x, 15 + 2 * (8 + 4) / 8.0f);
}

TEST(ClipPlayer, PlaysANamedClipToItsLastPose) {
  auto* player = Spawn<ClipPlayer>();
  Transform* arm = SceneObject::Create("arm", player->transform())->transform();
  player->AddClip(ArmClip("grow", TrackProperty::Scale, {2, 2, 2}, false));
  RunFrames(5);
  EXPECT_FALSE(player->Play("shrink"));
  EXPECT_EQ(arm->localScale(), Vector3::kOne);
  ASSERT_TRUE(player->Play("grow"));
  RunFrames(6);
  // The clip scales from 0 to 2, so six frames, a fifth of a second, give 0.4.
  EXPECT_EQ(arm->localScale(), Vector3::kOne * 0.4f);
  RunSeconds(1);
  EXPECT_EQ(arm->localScale(), Vector3::kOne * 2);
  EXPECT_FALSE(player->isPlaying());
}

TEST(ParticleEmitter, EmitsItsBurstAndRateAfterItsDelayThenEnds) {
  auto* emitter = Spawn<ParticleEmitter>();
  emitter->SetSettings({.delay = 1, .duration = 2, .loop = false, .rate = 4, .burst = 3, .lifetimeRange = {5, 5}});
  // The delay uses up the first second. Half a second later there are the burst of 3 and 2 from
  // the rate, and by the end of the two seconds 3 + 8 = 11. The last step ends the first five,
  // which have outlived their 5 seconds, and leaves six. The emitter counts as playing while
  // particles live, even after emission has stopped.
  for (auto [seconds, count] : {std::pair{1.0f, 0U}, {0.5f, 5}, {4, 11}, {1.5f, 6}}) {
    emitter->Advance(seconds);
    EXPECT_EQ(emitter->particles().size(), count);
    EXPECT_TRUE(emitter->isPlaying());
  }
  RunSeconds(5);
  EXPECT_EQ(emitter->particles().size(), 6U) << "it is stepped by hand";
  emitter->Advance(5);
  EXPECT_FALSE(emitter->isPlaying());

  emitter->object()->SetActive(false);
  emitter->object()->SetActive(true);
  // Activation starts the emitter over and lets frames step it again. 32 frames pass the delay by
  // 1/15 second, enough for the burst but not for the first particle of the rate.
  RunFrames(32);
  EXPECT_EQ(emitter->particles().size(), 3U);
}

TEST(ParticleEmitter, ParticlesChangeOverTheirLifeAndStayWithinTheLimit) {
  auto* emitter = Spawn<ParticleEmitter>({5, 0, 0});
  // The rate is far beyond what an integer can count, so the limit of 7 has to be applied before
  // the number due is converted.
  emitter->SetSettings({.rate = 1e30f,
                        .maxParticles = 7,
                        .shape = EmitterShape::Box,
                        .boxSize = {},
                        .worldSpace = true,
                        .lifetimeRange = {4, 4},
                        .sizeRange = {2, 2},
                        .endSizeScale = 0,
                        .endColor = Color::kClear,
                        .sheetColumns = 2,
                        .sheetRows = 2});
  emitter->Advance(0.1f);
  emitter->Advance(1);
  ASSERT_EQ(emitter->particles().size(), 7U);
  const Particle& particle = emitter->particles().front();
  EXPECT_EQ(particle.position, (Vector3{5, 1, 0}));
  // The particles appear in the first step and are then a quarter through their life of 4. Size
  // and alpha have lost a quarter, and the sheet is at the second of its four cells, the upper
  // right.
  EXPECT_EQ(particle.size, (Vector2{1.5f, 1.5f}));
  EXPECT_EQ(particle.color.a, 0.75f);
  EXPECT_EQ(particle.uv, (Rect{0.5f, 0.5f, 0.5f, 0.5f}));
}

TEST(ParticleRenderer, ShowsParticlesAtTheObjectsScaleAndStretchesThemAlongTheirWay) {
  PixelCamera();
  SceneObject* object = FromJson(R"({"position": [50, 10, 0], "scale": [2, 2, 2], "components": [
    {"type": "ParticleEmitter", "loop": false, "rate": 0, "burst": 1, "shape": "Box", "boxSize": [0, 0, 0],
     "lifetimeRange": [9, 9], "speedRange": [20, 20], "sizeRange": [5, 5], "startColor": "#F00", "endColor": "#F00"},
    {"type": "ParticleRenderer", "lengthScale": 1, "speedScale": 0.5}]})");
  // The first frame emits and the other 30 move the particle for one second: 20 units, doubled by
  // the scale, take it from y 10 to 50.
  RunFrames(31);
  EXPECT_EQ(Picture::OfScreen().Count(kRed), 10 * 10);
  object->GetComponent<ParticleRenderer>()->SetLook(ParticleLook::Stretched);
  const Picture picture = Picture::OfScreen();
  // The length is 5 * 1 from the size plus 20 * 0.5 from the speed, 15 in all and 30 after
  // scaling; the width stays 10.
  EXPECT_EQ(picture.Count(kRed), 10 * 30);
  EXPECT_EQ(picture.at(50, 63), kRed);
}

TEST(TrailRenderer, FollowsItsObjectFadesAndCanBeCleared) {
  PixelCamera();
  SceneObject* object = FromJson(R"({"components": [{"type": "TrailRenderer", "lifetime": 0.51,
    "startWidth": 10, "endWidth": 10, "startColor": "#0F0", "endColor": "#0F0"}]})");
  for (int step = 0; step <= 30; ++step) {
    object->transform()->SetPosition({static_cast<float>(step) * 3, 50, 0});
    RunFrames();
  }
  const Picture picture = Picture::OfScreen();
  // A lifetime of 0.51 seconds keeps the last 15 steps of 3 units, which makes 45. The extra
  // hundredth keeps the fifteenth step clear of the exact limit.
  EXPECT_EQ(picture.Count(kGreen), 45 * 10);
  EXPECT_EQ(picture.at(88, 53), kGreen);
  object->GetComponent<TrailRenderer>()->Clear();
  EXPECT_EQ(Picture::OfScreen().Count(kGreen), 0);
}

TEST(CastRay, FindsTheNearestBoxAtItsPresentPose) {
  // The far box is made first, so a search that returned the first hit in order of creation would
  // fail.
  auto* far = Spawn<BoxCollider>({0, 0, 20});
  auto* near = Spawn<BoxCollider>({0, 0, 10});
  near->SetIsTrigger(true);
  near->SetCenter({1, 0, 0});
  near->SetSize({4, 1, 1});
  const auto hitOf = [](Ray ray, float reach = 100) { return CastRay(ray, reach).value_or(RayHit{}); };
  // The direction has length 3 on purpose: distances must still come out in world units.
  const Ray ahead{{}, {0, 0, 3}};

  EXPECT_EQ(hitOf(ahead).collider, near);
  EXPECT_FLOAT_EQ(hitOf(ahead).distance, 9.5f);
  EXPECT_EQ(hitOf(ahead, 9).collider, nullptr);
  EXPECT_EQ(hitOf({{0, 0.6f, 0}}).collider, nullptr);
  EXPECT_EQ(hitOf({{}, -Vector3::kForward}).collider, nullptr);
  EXPECT_EQ(hitOf({{0, 0, 10}}).collider, far) << "the ray starts inside the near box";

  near->transform()->SetEulerAngles({0, 90, 0});
  near->transform()->SetLocalScale({2, 1, 1});
  // The box runs from -1 to 3 along its own x, or -2 to 6 at double scale. The turn points that
  // axis towards the ray's origin, so the near face is at 10 - 6 = 4.
  EXPECT_NEAR(hitOf(ahead).point.z, 4, 1e-4);
  // At zero scale the box has no volume and cannot be turned back into local space, so the ray
  // must pass on to the far one.
  near->transform()->SetLocalScale({});
  EXPECT_EQ(hitOf(ahead).collider, far);
  far->object()->SetActive(false);
  EXPECT_EQ(hitOf(ahead).collider, nullptr);
}

}  // namespace
}  // namespace vostrel
