/*
 * Times 1,000 scale tweens that each start their successor on completion. A frame counts as 1,000
 * iterations, so the results are for one tween in one frame.
 */
#include "bench/support/allocations.h"
#include "engine/loop/tween.h"
#include "engine/scene/scene_object.h"
#include "support/frames.h"

namespace vostrel {
namespace {

// Each step moves a transform, and every tenth ends one tween and begins another.
void TweenStep(benchmark::State& state) {
  constexpr int kTweens = 1000;
  constexpr int kFrames = 10;
  struct Pulse {
    void operator()() const {
      // The target is the negated current scale, so each tween has a real change to make, and the
      // next one leads back.
      Tween::Scale(transform, -transform->localScale(), static_cast<float>(kFrames) / Time::kFixedClockRate)
          .SetEase(Ease::OutBack)
          .OnComplete(*this);
    }
    Transform* transform;
  };
  SceneObject* root = SceneObject::Create("root");
  for (int i = 0; i < kTweens; ++i) Pulse{SceneObject::Create("pulsing", root->transform())->transform()}();
  RunFrames(3 * kFrames);
  {
    const AllocationCounter allocations(state);
    while (state.KeepRunningBatch(kTweens)) RunFrame();
  }
  DestroyNow(root);
}
BENCHMARK(TweenStep);

}  // namespace
}  // namespace vostrel
