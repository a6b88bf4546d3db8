#include "engine/canvas/canvas_pass.h"

#include <vector>

#include "engine/base/engine_log.h"
#include "engine/base/immortal.h"
#include "engine/base/scope_exit.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/layout.h"
#include "engine/loop/frame.h"

namespace vostrel {
namespace {

/// A rebuild can ask for more, as when a text fits its width inside a group. What has not settled after so many rounds
/// waits for the next pass.
constexpr int kMaxRounds = 8;

/// What is added while it is being drained stays for the next drain. Keeps its memory.
template <class T>
struct Queue {
  std::vector<Weak<T>> waiting;
  std::vector<Weak<T>> taken;

  void Take() {
    taken.clear();
    taken.swap(waiting);
  }

  void ForEachTaken(auto visit) {
    for (const Weak<T>& handle : taken) {
      if (T* element = handle.get()) Guarded([&] { visit(*element); });
    }
  }
};

struct Queues {
  Queue<LayoutGroup> layouts;
  Queue<Canvas> orders;
  Queue<Graphic> graphics;
  Queue<Graphic> fades;
  bool isRunning = false;
  unsigned round = 0;

  bool isSettled() const { return layouts.waiting.empty() && orders.waiting.empty() && graphics.waiting.empty(); }
};

Queues& State() { return Immortal<Queues>(); }

[[maybe_unused]] const bool kIsHooked = (AddFrameHook(FramePhase::Layout, &CanvasPass::Run), true);

}  // namespace

void CanvasPass::Run() {
  Queues& queues = State();
  if (queues.isRunning) return;
  const ScopedValue running(queues.isRunning, true);

  Canvas::FitRoots();
  queues.fades.Take();
  queues.fades.ForEachTaken([](Graphic& graphic) { graphic.StepFade(); });
  for (int round = 0; round < kMaxRounds && !queues.isSettled(); ++round) {
    RebuildLayouts();
    RebuildOrders();
    RebuildGraphics();
  }
}

std::span<const Weak<LayoutGroup>> CanvasPass::layoutQueue() { return State().layouts.waiting; }
std::span<const Weak<Graphic>> CanvasPass::graphicQueue() { return State().graphics.waiting; }
unsigned CanvasPass::round() { return State().round; }

void CanvasPass::Enqueue(LayoutGroup& group) { State().layouts.waiting.emplace_back(&group); }
void CanvasPass::Enqueue(Canvas& canvas) { State().orders.waiting.emplace_back(&canvas); }
void CanvasPass::Enqueue(Graphic& graphic) { State().graphics.waiting.emplace_back(&graphic); }
void CanvasPass::EnqueueFade(Graphic& graphic) { State().fades.waiting.emplace_back(&graphic); }

void CanvasPass::RebuildLayouts() {
  Queue<LayoutGroup>& layouts = State().layouts;
  for (int round = 0; round < kMaxRounds && !layouts.waiting.empty(); ++round) {
    layouts.Take();
    layouts.ForEachTaken([](LayoutGroup& group) { group.Rebuild(); });
  }
}

void CanvasPass::RebuildOrders() {
  Queue<Canvas>& orders = State().orders;
  orders.Take();
  // A graphic may have moved from one of them to another, so all let go before any collects.
  orders.ForEachTaken([](Canvas& canvas) { canvas.LetGo(); });
  orders.ForEachTaken([](Canvas& canvas) { canvas.BuildOrder(); });
}

void CanvasPass::RebuildGraphics() {
  Queue<Graphic>& graphics = State().graphics;
  graphics.Take();
  // Building a mesh runs the widgets' code, which can move things; placing runs none, and so can rely on its caches.
  graphics.ForEachTaken([](Graphic& graphic) { graphic.Rebuild(); });
  ++State().round;
  graphics.ForEachTaken([](Graphic& graphic) { graphic.Place(); });
}

}  // namespace vostrel
