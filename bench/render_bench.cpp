// Times are for one object, so the small scene is the baseline of the large one.

#include "bench/support/allocations.h"
#include "engine/assets/sprite.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "support/frames.h"

namespace vostrel {
namespace {

void AnimateTwentyBones(benchmark::State& state) {
  constexpr int kBones = 20;
  auto clip = std::make_shared<AnimationClip>();
  clip->length = 1;
  // The paths run "bone", "bone/bone" and so on, one track for each level of the chains built
  // below. The names there must stay "bone" for the tracks to find them.
  for (std::string path = "bone"; clip->tracks.size() < kBones; path += "/bone") {
    clip->tracks.push_back(
        {.path = path, .property = TrackProperty::Rotation, .times = {0, 1}, .values = {{0, 0, 0, 1}, {0, 1, 0, 1}}});
  }
  SceneObject* root = SceneObject::Create("root");
  for (int index = 0; index < state.range(); ++index) {
    Transform* bone = SceneObject::Create("model", root->transform())->transform();
    bone->object()->AddComponent<Animator>()->SetLayers({{.states = {{"idle", clip}}}});
    // Each new bone becomes the parent of the next, which makes a chain 20 deep under the model
    // and not 20 siblings.
    for (int depth = 0; depth < kBones; ++depth) bone = SceneObject::Create("bone", bone)->transform();
  }
  RunFrames(2);
  {
    // A frame counts as one iteration per model, so the time is for one animator with all its
    // bones.
    const AllocationCounter allocations(state);
    while (state.KeepRunningBatch(state.range())) RunFrame();
  }
  // Takes all models with it, so that they do not add to the frames of the next run.
  DestroyNow(root);
}
BENCHMARK(AnimateTwentyBones)->Arg(100)->Arg(1000);

// All lie at one distance, so that only the hierarchy tells them apart.
void SortAndBatchSprites(benchmark::State& state) {
  SceneObject* root = SceneObject::Create("root");
  root->AddComponent<Camera>();
  const auto sprite = std::make_shared<Sprite>(Texture::White());
  for (int index = 0; index < state.range(); ++index) {
    SceneObject* object = SceneObject::Create("sprite", root->transform());
    object->transform()->SetPosition({0, 0, 10});
    object->AddComponent<SpriteRenderer>()->SetSprite(sprite);
  }
  // Set before the counter exists, and the call also serves as an unrecorded first pass.
  state.counters["drawCalls"] = Graphics::Measure().drawCalls;
  {
    const AllocationCounter allocations(state);
    while (state.KeepRunningBatch(state.range())) benchmark::DoNotOptimize(Graphics::Measure());
  }
  DestroyNow(root);
}
BENCHMARK(SortAndBatchSprites)->Arg(100)->Arg(1000);

}  // namespace
}  // namespace vostrel
