// A canvas of 200 labels in one font: its draw calls, and what a frame costs when none, one and all of them change.
// A frame that sets a long text in a rectangle that fits its height, against one that sets a short one; and a glyph
// that no text has drawn before, as a distance field against a plain one.

#include <string>
#include <vector>

#include "bench/support/allocations.h"
#include "engine/assets/builtin.h"
#include "engine/base/engine_log.h"
#include "engine/base/immortal.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_pass.h"
#include "engine/canvas/text/glyph_cache.h"
#include "engine/canvas/text/text.h"
#include "engine/canvas/text/text_settings.h"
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

/// As a chat bubble or a letter in a list: its height follows its text.
class FittedText : public PlainText {
 protected:
  void OnPreRender() override { rectTransform()->SetSizeOnAxis(1, preferredHeight()); }
};

struct Letter {
  Letter() {
    auto* camera = SceneObject::Create("Camera", root->transform())->AddComponent<Camera>();
    camera->SetOrthographic(true);
    root->AddComponent<Canvas>()->SetCamera(camera);
    text = SceneObject::CreateRect("Letter", root->transform())->AddComponent<FittedText>();
    text->rectTransform()->SetSizeDelta({700, 100});
  }

  SceneObject* root = SceneObject::CreateRect("Root");
  FittedText* text = nullptr;
};

/// Words and ideographs, `bytes` long, and never the same text twice running.
std::string LetterOf(std::size_t bytes, int round) {
  std::string letter = std::to_string(round);
  while (letter.size() < bytes) letter += " Dear hero, 英雄 the <color=#fc0>guild</color> waits for you by the gate.";
  letter.resize(bytes);
  while (!letter.empty() && (static_cast<unsigned char>(letter.back()) & 0xC0) == 0x80) letter.pop_back();
  return letter;
}

void FrameSettingText(benchmark::State& state) {
  Letter& letter = Immortal<Letter>();
  letter.root->SetActive(true);
  const auto bytes = static_cast<std::size_t>(state.range(0));
  const std::string texts[] = {LetterOf(bytes, 1), LetterOf(bytes, 2)};
  // The long one is cut, and says so in every frame; the line is written, to nowhere.
  const EngineLog::Handler handler = EngineLog::SetHandler([](LogKind, std::string_view) {});
  int round = 0;
  for (auto _ : state) {
    letter.text->SetText(texts[++round % 2]);
    CanvasPass::Run();
  }
  EngineLog::SetHandler(handler);
  letter.root->SetActive(false);
}
BENCHMARK(FrameSettingText)->Arg(1 << 10)->Arg(64 << 10);

/// A new glyph in each round: an ideograph that the cache does not hold, at the size at which a text of 24 draws it.
template <GlyphKind kKind>
void NewGlyph(benchmark::State& state) {
  Font* font = Builtin::Load<Font>(TextSettings::kBuiltinFontPath).get();
  std::vector<unsigned> glyphs;
  for (char32_t c = U'\u4E00'; c <= U'\u9FA5'; ++c) glyphs.push_back(Font::GlyphFor(c, {&font, 1}).index);
  const int pixelSize = kKind == GlyphKind::DistanceField ? GlyphCache::kFieldPixelSize : 24;
  auto cache = std::make_unique<GlyphCache>(kKind);
  std::size_t next = 0;
  for (auto _ : state) {
    if (next == glyphs.size()) {
      state.PauseTiming();
      cache = std::make_unique<GlyphCache>(kKind);
      next = 0;
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(cache->Get(*font, glyphs[next++], pixelSize));
  }
}
BENCHMARK(NewGlyph<GlyphKind::Coverage>);
BENCHMARK(NewGlyph<GlyphKind::DistanceField>);

}  // namespace
}  // namespace vostrel
