/*
 * Checks path search and path smoothing on grids drawn as text, first on small maps with known
 * answers and then on random ones where general rules must hold. The last tests place a grid in
 * the scene through an object and check its lifetime, its coordinates and the input it refuses.
 */
#include <gmock/gmock.h>

#include "engine/base/json.h"
#include "engine/loop/random.h"
#include "engine/navigation/grid_search.h"
#include "engine/navigation/walk_grid.h"
#include "engine/scene/scene_object.h"
#include "support/printers.h"
#include "support/walk_grids.h"

namespace vostrel {
namespace {

using testing::ElementsAre;

// Cells have size 1 and start at the origin. The last string is the row at z = 0, so a map reads
// as seen from above.
CellGrid GridOf(const std::vector<std::string>& rows) { return {{}, 1, rows}; }

float LengthOf(const std::vector<Vector3>& points) {
  float length = 0;
  for (size_t i = 1; i < points.size(); ++i) length += Distance(points[i - 1], points[i]);
  return length;
}

TEST(GridSearch, GoesRoundAWallTheShortWayAndIsSmoothedToItsCorners) {
  const CellGrid grid = GridOf({".......",  //
                                "...#...",  //
                                "...#...",  //
                                "...#...",  //
                                "...#..."});
  std::vector<Vector3> path = FindGridPath(grid, {0, 0}, {6, 0});
  // Corners may not be cut, so the step over the wall's column is straight: six straight steps and
  // four diagonal ones.
  EXPECT_NEAR(LengthOf(path), 6 + 4 * 1.41421f, 1e-3);
  SmoothGridPath(grid, path);
  EXPECT_THAT(path, ElementsAre(Vector3{0.5f, 0, 0.5f}, Vector3{2.5f, 0, 4.5f}, Vector3{4.5f, 0, 4.5f},
                                Vector3{6.5f, 0, 0.5f}));
}

TEST(GridSearch, BlockedEndsAndClosedWays) {
  const CellGrid grid = GridOf({"..#.",  //
                                "..##",  //
                                ".#..",  //
                                "#..."});
  EXPECT_TRUE(FindGridPath(grid, {0, 3}, {3, 3}).empty());
  EXPECT_TRUE(FindGridPath(grid, {0, 1}, {1, 0}).empty()) << "no way between two corners that touch";
  // A blocked goal is replaced by a walkable cell close to it.
  EXPECT_EQ(FindGridPath(grid, {0, 3}, {2, 3}).back(), grid.CenterOf({1, 3}));
  EXPECT_EQ(FindGridPath(grid, {2, 3}, {3, 3}).size(), 2);
  EXPECT_TRUE(FindGridPath(GridOf({"##"}), {0, 0}, {1, 0}).empty());
}

TEST(GridSearch, SmoothedPathsOverRandomGroundNeverTouchABlockedCell) {
  Random::Seed(7);
  int found = 0;
  for (int round = 0; round < 100; ++round) {
    std::vector<std::string> rows(12);
    for (std::string& row : rows) {
      while (row.size() < 12) row += Random::Value() < 0.2f ? '#' : '.';
    }
    // The search starts in this cell, so it must be open.
    rows.back().front() = '.';
    const CellGrid grid({-3, 1, 5}, 0.5f, rows);
    std::vector<Vector3> path = FindGridPath(grid, {0, 0}, {11, Random::Range(0, 12)});
    found += !path.empty();
    const float rough = LengthOf(path);
    SmoothGridPath(grid, path);
    EXPECT_LE(LengthOf(path), rough + 1e-4f);
    for (size_t i = 1; i < path.size(); ++i) {
      // Samples each stretch in hundredths, as smoothing might pull a line across a blocked
      // corner.
      for (float t = 0; t < 1; t += 0.01f) ASSERT_TRUE(grid.IsWalkableAt(Lerp(path[i - 1], path[i], t))) << round;
    }
  }
  // Empty paths pass the checks above without proving anything, so over half must exist.
  EXPECT_GT(found, 50);
}

TEST(WalkGrid, IsActiveWhileItsObjectIsAndLiesAtItsPosition) {
  SceneObject* object = AddWalkGrid({10, 2, 20}, 0.5f, {"#..", "..."});
  const auto grid = WalkGrid::active();
  ASSERT_TRUE(grid);
  // 10 + 2.5 * 0.5 = 11.25 and 20 + 1.5 * 0.5 = 20.75.
  EXPECT_EQ(grid->CenterOf({2, 1}), (Vector3{11.25f, 2, 20.75f}));
  // Height plays no part: y is 0 here, while the grid lies at 2.
  EXPECT_TRUE(grid->IsWalkableAt({10.1f, 0, 20.1f}));
  EXPECT_FALSE(grid->IsWalkableAt({10.1f, 0, 20.6f}));
  EXPECT_FALSE(grid->IsWalkableAt({9.9f, 0, 20.1f}));
  object->SetActive(false);
  EXPECT_FALSE(WalkGrid::active());
}

TEST(WalkGrid, RefusesRaggedRowsStrangeMarksAndCellsWithoutSize) {
  EXPECT_THROW(AddWalkGrid({}, 1, {"..", "."}), DataError);
  EXPECT_THROW(AddWalkGrid({}, 1, {".x"}), DataError);
  EXPECT_THROW(AddWalkGrid({}, 0, {".."}), DataError);
}

}  // namespace
}  // namespace vostrel
