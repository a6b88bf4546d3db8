#include "core/time/timer_heap.h"

#include <algorithm>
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
  auto handler = [&, longText](const std::string& argument, int mark) {
    heap.RemoveTimer(own);
    heap.RemoveTimer(victim);
    Add(0, 0, 3);
    if (argument == longText) fired.push_back(mark);
  };
  own = heap.AddDelayTimer(10, 10, handler, longText, 2);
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

}  // namespace
}  // namespace vostrel
