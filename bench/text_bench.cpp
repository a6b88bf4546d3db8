// A canvas of 200 labels in one font: its draw calls, and what a frame costs when none, one and all of them change.

#include <string>
#include <vector>

#include "bench/support/allocations.h"
#include "engine/base/immortal.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_pass.h"
#include "engine/canvas/text/text.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"

namespace vostrel {
namespace {

constexpr int kLabelCount = 200;

template <class Kind>
struct Labels {
  Labels() {
    auto* camera = SceneObject::Create("Camera", root->transform())->AddComponent<Camera>();
    camera->SetOrthographic(true);
    root->AddComponent<Canvas>()->SetCamera(camera);
    for (int i = 0; i < kLabelCount; ++i) {
      Kind* label = labels.emplace_back(SceneObject::CreateRect("Label", root->transform())->AddComponent<Kind>());
      label->rectTransform()->SetSizeDelta({400, 40});
      label->SetFontSize(static_cast<float>(18 + i % 8 * 2));
    }
  }

  DrawStatistics Change(int count) {
    for (int i = 0; i < count; ++i) labels[i]->SetText("英雄 Hero <color=#fc0>" + std::to_string(++score) + "</color>");
    CanvasPass::Run();
    return Graphics::Measure();
  }

  SceneObject* root = SceneObject::CreateRect("Root");
  std::vector<Kind*> labels;
  int score = 0;
};

template <class Kind>
void FrameWithChanged(benchmark::State& state) {
  Labels<Kind>& labels = Immortal<Labels<Kind>>();
  labels.root->SetActive(true);
  labels.Change(kLabelCount);
  state.counters["drawCalls"] = labels.Change(kLabelCount).drawCalls;
  {
    const AllocationCounter allocations(state);
    for (auto _ : state) benchmark::DoNotOptimize(labels.Change(static_cast<int>(state.range(0))));
  }
  labels.root->SetActive(false);
}
BENCHMARK(FrameWithChanged<PlainText>)->Arg(0)->Arg(1)->Arg(kLabelCount);
BENCHMARK(FrameWithChanged<MeshText>)->Arg(0)->Arg(1)->Arg(kLabelCount);

}  // namespace
}  // namespace vostrel
