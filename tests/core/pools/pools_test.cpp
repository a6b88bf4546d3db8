/*
 * Borrows objects and lists from the shared pools, hands them back and borrows again, comparing
 * addresses to see which one returns. The record types make clearing visible, and three threads
 * compete for one pool. BetterList is checked for its index rules, its sort and the reuse of its
 * storage.
 */
#include <thread>

#include <gmock/gmock.h>

#include "core/pools/better_list.h"
#include "core/pools/list_pool.h"
#include "core/pools/obj_pool.h"

namespace vostrel {
namespace {

using testing::ElementsAre;

struct Record : IReusableObj {
  void OnReuse() override { *this = {}; }
  int value = 0;
};

// Hands itself back again from inside its own clearing, which must neither recurse nor pool it
// twice, and takes a weak handle at that moment, which must expire as well.
struct Unit : Tracked, IReusableObj {
  void OnReuse() override {
    ++clearings;
    takenWhileClearing = this;
    ObjPool::Reuse(this);
  }
  int clearings = 0;
  Weak<Unit> takenWhileClearing;
};

struct Hero : Unit {};

TEST(ObjPool, PlainPoolIsAStackAndTheThreadSafeOneASeparateQueue) {
  Record* plain[] = {ObjPool::Get<Record>(), ObjPool::Get<Record>()};
  Record* safe[] = {ObjPool::GetSafety<Record>(), ObjPool::GetSafety<Record>()};
  plain[1]->value = 7;
  // The loop variable is a copy, so nulling it on return leaves the array's pointers intact for
  // the comparisons below.
  for (Record* record : plain) ObjPool::Reuse(record);
  for (Record* record : safe) ObjPool::ReuseSafety(record);

  EXPECT_EQ(ObjPool::Get<Record>(), plain[1]);
  EXPECT_EQ(plain[1]->value, 0);
  EXPECT_EQ(ObjPool::Get<Record>(), plain[0]);
  EXPECT_EQ(ObjPool::GetSafety<Record>(), safe[0]);
  EXPECT_EQ(ObjPool::GetSafety<Record>(), safe[1]);
}

TEST(ObjPool, HandBackClearsOnceExpiresHandlesAndNullsTheVariable) {
  Hero* const hero = ObjPool::Get<Hero>();
  Weak<Hero> handle = hero;
  // The static type is Unit, yet the object has to return to the pool of Hero, from which it is
  // taken again below.
  Unit* variable = hero;
  ObjPool::Reuse(variable);
  ObjPool::Reuse(variable);
  ObjPool::Reuse(hero);

  EXPECT_EQ(variable, nullptr);
  EXPECT_EQ(hero->clearings, 1);
  EXPECT_EQ(ObjPool::Get<Hero>(), hero);
  // Had the repeated returns pooled the object twice, this second request would yield hero again.
  EXPECT_NE(ObjPool::Get<Hero>(), hero);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(hero->takenWhileClearing);
  EXPECT_TRUE(Weak<Hero>(hero));
}

TEST(ObjPool, ThreadSafePoolNeverLendsOneObjectTwice) {
  auto borrow = [](int mark) {
    for (int i = 0; i < 5000; ++i) {
      auto* record = ObjPool::GetSafety<Record>();
      // A record must arrive cleared. The mark is then left in place across a yield, so a second
      // borrower of the same record would be noticed by one of the two checks.
      ASSERT_EQ(std::exchange(record->value, mark), 0);
      std::this_thread::yield();
      ASSERT_EQ(record->value, mark);
      ObjPool::ReuseSafety(record);
    }
  };
  std::jthread threads[] = {std::jthread(borrow, 1), std::jthread(borrow, 2), std::jthread(borrow, 3)};
}

TEST(ListPool, LendsTheFirstListThatIsLargeEnoughAndElseGrowsOne) {
  auto small = IListPool<int>::Get(16);
  auto large = IListPool<int>::Get(40);
  large.push_back(1);
  const int* largeStorage = large.data();
  IListPool<int>::Release(small);
  IListPool<int>::Release(large);
  EXPECT_TRUE(large.empty());

  {
    PooledList<int> scoped(20);
    EXPECT_EQ(scoped.data(), largeStorage);
    EXPECT_TRUE(scoped.empty());
    // This list is not released, so it does not go back to the pool. When scoped ends, the large
    // storage does, and it then serves even a request for 16.
    EXPECT_GE(IListPool<int>::Get(64).capacity(), 64u);
  }
  EXPECT_EQ(IListPool<int>::Get(16).data(), largeStorage);
}

TEST(BetterList, ForgivesBadIndexesExceptForARange) {
  BetterList<int> list;
  EXPECT_EQ(list.Pop(), 0);
  // An index outside the list appends: -1 gives [1], then [1, 4], [1, 2, 3, 4] and, with 0 in
  // front, all five.
  list.Insert(-1, 1);
  list.Insert(1, 4);
  list.InsertRange(1, std::vector{2, 3});
  list.Insert(0, 0);
  list.RemoveAt(5);
  EXPECT_FALSE(list.RemoveAtSwapBack(-1));
  EXPECT_FALSE(list.Remove(9));
  EXPECT_THROW(list.InsertRange(6, std::vector{9}), std::out_of_range);
  EXPECT_THAT(std::vector(list.begin(), list.end()), ElementsAre(0, 1, 2, 3, 4));

  // The last element fills the gap, giving [4, 1, 2, 3]; Remove keeps the order, giving [4, 2, 3]
  // before the Pop.
  list.RemoveAtSwapBack(0);
  list.Remove(1);
  EXPECT_EQ(list.Pop(), 3);
  EXPECT_THAT(std::vector(list.begin(), list.end()), ElementsAre(4, 2));
}

TEST(BetterList, SortsStablyAndPassesItsStorageOn) {
  BetterList<int> list;
  list.AddRange(std::vector{21, 12, 20, 11});
  // Comparing tens alone makes 21 and 20 equal, as are 12 and 11, so their original order has to
  // survive.
  list.Sort([](int left, int right) { return left / 10 - right / 10; });
  EXPECT_THAT(std::vector(list.begin(), list.end()), ElementsAre(12, 11, 21, 20));

  const int* storage = list.ToArray().data();
  list.Release();
  BetterList<int> next;
  next.Add(1);
  EXPECT_EQ(next.ToArray().data(), storage);
}

}  // namespace
}  // namespace vostrel
