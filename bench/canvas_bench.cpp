// A canvas of 1,000 sliced images of one atlas: what a frame costs when none, one and all of them change.

#include <memory>
#include <vector>

#include "bench/support/allocations.h"
#include "engine/assets/sprite.h"
#include "engine/base/immortal.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_pass.h"
#include "engine/canvas/image.h"
#include "engine/canvas/mesh_effect.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"

namespace vostrel {
namespace {

constexpr int kImageCount = 1000;

struct RebuildCounter final : MeshEffect {
  void ModifyMesh(CanvasMesh&) override { ++count; }
  static inline int64_t count = 0;
};

struct Wall {
  Wall() {
    SceneObject* root = SceneObject::CreateRect("Root");
    auto* camera = SceneObject::Create("Camera", root->transform())->AddComponent<Camera>();
    camera->SetOrthographic(true);
    root->AddComponent<Canvas>()->SetCamera(camera);
    const auto sprite = std::make_shared<Sprite>(std::make_shared<Texture>(Bitmap::Blank(32, 32)));
    sprite->border = {8, 8, 8, 8};
    for (int i = 0; i < kImageCount; ++i) {
      auto* image = images.emplace_back(SceneObject::CreateRect("Image", root->transform())->AddComponent<Image>());
      image->SetSprite(sprite);
      image->SetType(ImageType::Sliced);
      image->object()->AddComponent<RebuildCounter>();
    }
  }

  /// Changes the colour of the first so many, and runs a pass.
  void Change(int count) {
    shade = 1 - shade;
    for (int i = 0; i < count; ++i) images[i]->SetColor({shade, 0.5f, 0.5f, 1});
    CanvasPass::Run();
  }

  std::vector<Image*> images;
  float shade = 0;
};

Wall& WarmWall() {
  Wall& wall = Immortal<Wall>();
  wall.Change(kImageCount);
  wall.Change(kImageCount);
  Graphics::Measure();
  return wall;
}

/// A whole frame short of the driver: the pass, and the handing over of all triangles.
void FrameWithChanged(benchmark::State& state) {
  Wall& wall = WarmWall();
  RebuildCounter::count = 0;
  {
    const AllocationCounter allocations(state);
    for (auto _ : state) {
      wall.Change(static_cast<int>(state.range(0)));
      benchmark::DoNotOptimize(Graphics::Measure());
    }
  }
  state.counters["rebuilds"] = {static_cast<double>(RebuildCounter::count), benchmark::Counter::kAvgIterations};
  state.counters["drawCalls"] = Graphics::Measure().drawCalls;
}
BENCHMARK(FrameWithChanged)->Arg(0)->Arg(1)->Arg(kImageCount);

}  // namespace
}  // namespace vostrel
