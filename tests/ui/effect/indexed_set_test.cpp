/*
 * Checks that the set's index of its items stays right through adding, removing, sorting and
 * replacing, and that a duplicate is turned away.
 */
#include "ui/effect/indexed_set.h"

#include <functional>

#include <gtest/gtest.h>

namespace vostrel {
namespace {

void ExpectItems(const UIndexedSet<int>& set, const std::vector<int>& items) {
  EXPECT_EQ(std::vector(set.begin(), set.end()), items);
  for (int i = 0; i < set.Count(); ++i) EXPECT_EQ(set.IndexOf(set[i]), i);
}

TEST(UIndexedSet, IndexesFollowRemovalsAndSorting) {
  UIndexedSet<int> set;
  for (int item : {1, 2, 3, 4, 5, 6}) EXPECT_TRUE(set.AddUnique(item));
  EXPECT_FALSE(set.AddUnique(3));

  EXPECT_TRUE(set.Remove(2));
  EXPECT_TRUE(set.Remove(5));
  EXPECT_FALSE(set.Remove(5));
  EXPECT_FALSE(set.Contains(2));
  // The last item fills the gap: 6 moves into the place of 2, while 5, by then the last, just
  // drops off.
  ExpectItems(set, {1, 6, 3, 4});

  set.Sort(std::greater());
  ExpectItems(set, {6, 4, 3, 1});
  set.RemoveAll([](int item) { return item % 2 == 0; });
  ExpectItems(set, {3, 1});
}

TEST(UIndexedSet, NoWayInLetsAnItemInTwice) {
  UIndexedSet<int> set;
  for (int item : {1, 2, 3}) set.Add(item);
  EXPECT_THROW(set.Add(2), std::invalid_argument);
  // 3 is already held at index 2.
  EXPECT_THROW(set.Set(0, 3), std::invalid_argument);
  set.Set(1, 7);
  EXPECT_FALSE(set.Contains(2));
  ExpectItems(set, {1, 7, 3});

  std::vector<int> array(4);
  // Three items from index 2 on need five places, and the array has four.
  EXPECT_THROW(set.CopyTo(array, 2), std::out_of_range);
  set.CopyTo(array, 1);
  EXPECT_EQ(array, (std::vector{0, 1, 7, 3}));
}

}  // namespace
}  // namespace vostrel
