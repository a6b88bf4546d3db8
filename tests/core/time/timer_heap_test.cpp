/*
 * The fixture is its own clock: tests add timers, `Advance` moves `now` and calls `Update`, and
 * the handlers push their marks into `fired`, whose order is then compared. The last test instead
 * plays one seeded random script on `TimerHeap` and on `WalkingHeap`, a plain model of the
 * expected order, and compares the two logs. Time stands still unless a test moves it, so the
 * results do not depend on the speed of the machine.
 */
#include "core/time/timer_heap.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <random>

#include <gmock/gmock.h>

#include "core/time/time_ticker.h"

namespace vostrel {
namespace {

using testing::ElementsAre;

struct TimerHeapTest : testing::Test, ITimeTicker {
  int64_t NowTick() const override { return now; }
  void Advance(int milliseconds, int ticks = 1) {
    // The extra tick matters because a timer is due one tick after its delay; pass 0 to stop
    // exactly on the border.
    now += milliseconds * kTicksPerMillisecond + ticks;
    heap.Update();
  }
  int Add(int delay, int interval, int mark) {
    return heap.AddDelayTimer(
        delay, interval, [this](int n) { fired.push_back(n); }, mark);
  }

  int64_t now = 5;
  TimerHeap heap{*this};
  std::vector<int> fired;
};

// The single timer is due at 500 ms plus a tick, the repeating one at 1000, 2000 and 3000 ms plus
// a tick. The second advance reaches 3500 ms and so yields 2, 1, 1, 1. At exactly 4000 ms nothing
// more fires until one further tick passes.
TEST_F(TimerHeapTest, FiresOneTickAfterItsDelayAndOncePerMissedInterval) {
  EXPECT_EQ(Add(1000, 1000, 1), 1);
  Add(500, 0, 2);
  Advance(500, 0);
  EXPECT_THAT(fired, ElementsAre());
  Advance(3000, 0);
  EXPECT_THAT(fired, ElementsAre(2, 1, 1, 1));
  Advance(500, 0);
  EXPECT_EQ(fired.size(), 4u);
  Advance(0, 1);
  EXPECT_EQ(fired.size(), 5u);
}

TEST_F(TimerHeapTest, ManyTimersFireInOrderOfTheirTimes) {
  std::minstd_rand random(1);
  for (int i = 0; i < 200; ++i) {
    int delay = static_cast<int>(random() % 1000);
    Add(delay, 0, delay);
  }
  Advance(1000);
  EXPECT_EQ(fired.size(), 200u);
  EXPECT_TRUE(std::ranges::is_sorted(fired));
}

TEST_F(TimerHeapTest, HandlersMayRemoveTheirOwnTimerAndOthersAndAddNewOnes) {
  const std::string longText(100, 'x');
  int victim = Add(20, 0, 1);
  int own = 0;
  // `own` is captured by reference because its id is known only once the timer has been added. The
  // handler compares its argument after removing its own timer, so the argument has to outlive
  // that removal.
  auto handler = [&, longText](const std::string& argument, int mark) {
    heap.RemoveTimer(own);
    heap.RemoveTimer(victim);
    Add(0, 0, 3);
    if (argument == longText) fired.push_back(mark);
  };
  own = heap.AddDelayTimer(10, 10, handler, longText, 2);
  // The timer that the handler adds with delay 0 is due one tick after the current time, so it
  // waits for the next update.
  Advance(100);
  EXPECT_THAT(fired, ElementsAre(2));
  Advance(100);
  EXPECT_THAT(fired, ElementsAre(2, 3));
}

TEST_F(TimerHeapTest, RemovalAndTheOwnersEndDropTheArguments) {
  struct Owner : Tracked {};
  auto owner = std::make_unique<Owner>();
  auto argument = std::make_shared<int>();
  auto fail = [](const std::shared_ptr<int>&) { ADD_FAILURE(); };
  heap.RemoveTimer(heap.AddDelayTimer(10, 0, fail, argument));
  EXPECT_EQ(argument.use_count(), 1);

  heap.AddDelayTimer(10, 10, {owner.get(), fail}, argument);
  owner.reset();
  Advance(10);
  EXPECT_EQ(argument.use_count(), 1);
}

// An exception ends the update it occurs in. The 2 ms timer throws in the second update and is due
// again at 102 ms, so the third update, at about 30 ms, can fire mark 1, and the last, at about
// 130 ms, throws once more.
TEST_F(TimerHeapTest, AThrowingHandlerPostponesTheRestAndOnlyARepeatingOneReturns) {
  auto fail = [] { throw std::runtime_error("x"); };
  heap.AddDelayTimer(1, 0, fail);
  heap.AddDelayTimer(2, 100, fail);
  Add(3, 0, 1);
  EXPECT_THROW(Advance(10), std::runtime_error);
  EXPECT_THROW(Advance(10), std::runtime_error);
  EXPECT_THAT(fired, ElementsAre());
  Advance(10);
  EXPECT_THAT(fired, ElementsAre(1));
  EXPECT_THROW(Advance(100), std::runtime_error);
}

TEST_F(TimerHeapTest, NegativeTimesThrowAndUseNoId) {
  EXPECT_THAT([&] { Add(-1, 0, 0); }, testing::ThrowsMessage<std::invalid_argument>(
                                          testing::StrEq("TimerHeap Invalid Arguments, start:-1, interval:0")));
  EXPECT_THROW(Add(0, -5, 0), std::invalid_argument);
  EXPECT_EQ(heap.AddDelayTimer(0, 0, nullptr), 1);
  Advance(1);
}

/// The heap as it was when a removal walked every slot: the order in which it fires is what the heap must keep.
class WalkingHeap {
 public:
  explicit WalkingHeap(const int64_t& now) : _now(now) {}

  int AddDelayTimer(int delay, int interval, std::function<void()> handler) {
    if (++_uid == 0) ++_uid;
    // A deque keeps its elements in place while it grows at the end, which the pointers in `_heap`
    // rely on.
    Entry& entry = _entries.emplace_back();
    entry = {static_cast<int>(_uid), interval * kTicksPerMillisecond, _now + delay * kTicksPerMillisecond + 1,
             std::move(handler)};
    _heap.Add(&entry);
    return entry.id;
  }
  void RemoveTimer(int timerId) {
    if (timerId == 0) return;
    for (int slot = 1; slot <= _heap.count(); ++slot)
      if (_heap[slot]->id == timerId) return void(_heap[slot]->handler = nullptr);
  }
  void Update() {
    const int64_t now = _now;
    while (_heap.count() > 0 && _heap.top()->nextTick <= now) {
      Entry* entry = _heap.RemoveTop();
      // The entry goes back before the call, so that a handler removing its own timer finds it in
      // the heap. An entry whose handler was cleared is dropped here.
      if (entry->intervalTick > 0 && entry->handler) {
        entry->nextTick += entry->intervalTick;
        _heap.Add(entry);
      }
      // Calls a copy, since the handler may clear `entry->handler` while it runs.
      if (auto handler = entry->handler) handler();
    }
  }

 private:
  struct Entry {
    int id = 0;
    int64_t intervalTick = 0;
    int64_t nextTick = 0;
    std::function<void()> handler;
    int CompareTo(const Entry& other) const { return (nextTick > other.nextTick) - (nextTick < other.nextTick); }
  };
  const int64_t& _now;
  uint32_t _uid = 0;
  std::deque<Entry> _entries;
  ReusableBinaryHeap<Entry> _heap{32};
};

/// Random additions, removals and updates, with many timers due at the same tick and handlers that remove and add
/// timers; answers the ids handed out and the marks of the calls, in order.
template <class Heap>
std::vector<int> PlayRandomly(unsigned seed) {
  struct Plan {
    int removes = 0;  ///< A timer id, or -1 for the handler's own.
    bool addsOne = false;
  };
  int64_t now = 5;
  struct Clock : ITimeTicker {
    explicit Clock(const int64_t& now) : now(now) {}
    int64_t NowTick() const override { return now; }
    const int64_t& now;
  } clock(now);
  Heap heap = [&] {
    if constexpr (std::is_same_v<Heap, TimerHeap>)
      return TimerHeap(clock);
    else
      return Heap(now);
  }();
  std::vector<int> log;
  std::vector<int> ids;
  std::minstd_rand random(seed);
  std::function<int(int, int, int, Plan)> add = [&](int delay, int interval, int mark, Plan plan) {
    // The handler needs its own id, which exists only after the add; the shared int is filled in
    // then and read when the timer fires.
    auto own = std::make_shared<int>();
    auto handler = [&, own, mark, plan] {
      log.push_back(mark);
      if (plan.removes != 0) heap.RemoveTimer(plan.removes < 0 ? *own : plan.removes);
      if (plan.addsOne) log.push_back(add(mark % 3 * 10, 0, mark + 100'000, {}));
    };
    if constexpr (std::is_same_v<Heap, TimerHeap>)
      *own = heap.AddDelayTimer(delay, interval, TimerHeapHandler<>(handler));
    else
      *own = heap.AddDelayTimer(delay, interval, handler);
    return *own;
  };
  // Half of the steps add a timer, a fifth remove one and the rest move the clock. Delays and
  // intervals are multiples of 10 ms, which makes many timers fall due at the same tick.
  for (int mark = 1; mark <= 1500; ++mark) {
    const unsigned op = random() % 10;
    if (op < 5) {
      Plan plan;
      const unsigned kind = random() % 6;
      if (kind == 0) plan.removes = -1;
      if (kind == 1 && !ids.empty()) plan.removes = ids[random() % ids.size()];
      plan.addsOne = kind == 2;
      const int interval = random() % 3 == 0 ? static_cast<int>(random() % 3 + 1) * 10 : 0;
      ids.push_back(add(static_cast<int>(random() % 4) * 10, interval, mark, plan));
      log.push_back(ids.back());
    } else if (op < 7 && !ids.empty()) {
      heap.RemoveTimer(random() % 8 == 0 ? static_cast<int>(random() % 3) * 5000 : ids[random() % ids.size()]);
    } else {
      now += static_cast<int64_t>(random() % 25) * kTicksPerMillisecond + random() % 2;
      heap.Update();
    }
  }
  return log;
}

TEST(TimerHeapOrder, RandomPlaysFireAsWhenARemovalWalkedTheHeap) {
  for (unsigned seed : {1u, 2u, 3u, 4u}) {
    const std::vector<int> played = PlayRandomly<TimerHeap>(seed);
    EXPECT_GT(played.size(), 3000u);
    EXPECT_EQ(played, PlayRandomly<WalkingHeap>(seed)) << "seed " << seed;
  }
}

}  // namespace
}  // namespace vostrel
