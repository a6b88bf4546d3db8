/*
 * Checks weak handles, the delegates built on them and signals that call lists of delegates.
 * `Counter` is the tracked object throughout: when its handles expire, a delegate bound to it
 * turns into a call that does nothing.
 */
#include "engine/base/delegate.h"

#include <array>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/base/signal.h"

namespace vostrel {
namespace {

struct Counter : Tracked {
  void Add(int n) { total += n; }
  void Subtract(int n) { total -= n; }
  int Total() const { return total; }
  using Tracked::Retire;
  int total = 0;
};

int Twice(int n) { return 2 * n; }
int Thrice(int n) { return 3 * n; }

TEST(Weak, ReadsAsAbsentAfterReuseRetirementAndDestruction) {
  auto counter = std::make_unique<Counter>();
  const Weak first = counter.get();
  EXPECT_EQ(first.get(), counter.get());

  counter->ExpireHandles();
  const Weak second = counter.get();
  EXPECT_FALSE(first);
  EXPECT_TRUE(second);

  Counter copy = *counter;
  counter.reset();
  // Reusing the slot must not bring the old handle back: `second` pointed at the destroyed counter
  // and stays empty.
  EXPECT_TRUE(Weak(&copy)) << "takes over the freed slot";
  EXPECT_FALSE(second);

  copy.Retire();
  EXPECT_FALSE(Weak(&copy));
}

TEST(Delegate, ComparesByFunctionOrByObjectAndMethod) {
  Counter a, b;
  EXPECT_EQ(Delegate(&Twice), Delegate(&Twice));
  EXPECT_NE(Delegate(&Twice), Delegate(&Thrice));
  EXPECT_EQ(Delegate(&a, &Counter::Add), Delegate(&a, &Counter::Add));
  EXPECT_NE(Delegate(&a, &Counter::Add), Delegate(&b, &Counter::Add));
  EXPECT_NE(Delegate(&a, &Counter::Add), Delegate(&a, &Counter::Subtract));

  const auto make = [&] { return Delegate([&] { a.Add(1); }); };
  const Action lambda = make();
  EXPECT_EQ(lambda, Action(lambda));
  // A lambda equals its own copies, but not another one made by the same expression.
  EXPECT_NE(lambda, make());
}

TEST(Delegate, EndsWithItsOwner) {
  Counter counter;
  const Delegate add(&counter, &Counter::Add);
  const Delegate total(&counter, &Counter::Total);
  const Delegate bump(&counter, [&] { ++counter.total; });
  add(5);
  bump();
  EXPECT_EQ(total(), 6);

  counter.ExpireHandles();
  add(5);
  bump();
  EXPECT_EQ(counter.total, 6);
  // A call without its owner returns the default value of the result type, here 0 instead of 6.
  EXPECT_EQ(total(), 0);
  EXPECT_NE(add, Delegate(&counter, &Counter::Add)) << "a reused object is another subscriber";
}

TEST(Delegate, CopiesMovesAndReleasesSmallAndLargeCaptures) {
  const auto token = std::make_shared<int>(7);
  const Delegate<int()> cases[] = {[token] { return *token; },
                                   [token, big = std::array<int, 40>{}] { return *token + big[39]; }};
  for (const auto& original : cases) {
    Delegate<int()> copy = original;
    Delegate<int()> moved = std::move(copy);
    EXPECT_EQ(moved(), 7);
    // The token itself, the two cases and `moved` make 4; the moved-from copy must hold nothing.
    // Clearing `moved` brings the count to 3.
    EXPECT_EQ(token.use_count(), 4);
    moved = nullptr;
    EXPECT_EQ(token.use_count(), 3);
  }
}

TEST(Delegate, MayBeAssignedFromOneThatItsOwnCapturesKeepAlive) {
  auto inner = std::make_shared<Delegate<int(int)>>(&Twice);
  const auto& source = *inner;
  Delegate<int(int)> outer = [kept = std::move(inner)](int) { return 0; };
  // `source` lives inside the capture that this assignment replaces, so it has to be copied before
  // the old capture is released.
  outer = source;
  EXPECT_EQ(outer(4), 8);
}

TEST(Signal, ListenersMayDestroyItDuringACall) {
  for (const int listeners : {2, 9}) {
    auto signal = std::make_unique<Signal<int>>();
    Counter counter;
    signal->Add([&](int) { signal.reset(); });
    for (int i = 0; i < listeners; ++i) signal->Add({&counter, &Counter::Add});
    // Takes out one of several equal listeners. With 9 added, 8 remain and the total is 80,
    // although the first listener has destroyed the signal by then.
    signal->Remove({&counter, &Counter::Add});
    (*signal)(10);
    EXPECT_EQ(counter.total, 10 * (listeners - 1));
  }
}

}  // namespace
}  // namespace vostrel
