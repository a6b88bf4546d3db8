/*
 * Finds a path with A* and then straightens it. `FindGridPath` takes the most promising cell from
 * a queue, records the cheapest known way to each neighbour in `visits`, and walks those records
 * back from the end. `SmoothGridPath` works on the resulting points.
 */
#include "engine/navigation/grid_search.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <queue>
#include <tuple>

namespace vostrel {
namespace {

// Whole numbers, so that ties fall the same way on every processor.
using Cost = int64_t;
constexpr Cost kStraight = 1000;
constexpr Cost kDiagonal = 1414;
constexpr Cell kSteps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

Cost CostOnOpenGround(Cell from, Cell to) {
  const int x = std::abs(from.x - to.x);
  const int z = std::abs(from.z - to.z);
  // From (0, 0) to (3, 1) this is 1414 + 2 * 1000 = 3414. Obstacles can only add to it, so the
  // search's estimate is never too high and the goal's cost is final when it is taken out.
  return std::min(x, z) * kDiagonal + std::abs(x - z) * kStraight;
}

bool CanStep(const CellGrid& grid, Cell from, Cell to) {
  if (!grid.IsWalkable(to)) return false;
  // A diagonal step needs both cells beside it to be walkable.
  return from.x == to.x || from.z == to.z || (grid.IsWalkable({to.x, from.z}) && grid.IsWalkable({from.x, to.z}));
}

/// A cell waiting to be looked at.
struct Lead {
  Cost total;
  Cost left;
  Cell cell;

  bool operator>(const Lead& other) const {
    // The cell itself settles the last ties, so the order does not depend on the queue's inner
    // workings.
    return std::tie(total, left, cell.z, cell.x) > std::tie(other.total, other.left, other.cell.z, other.cell.x);
  }
};

struct Visit {
  Cost cost = std::numeric_limits<Cost>::max();
  Cell from;
};

}  // namespace

std::vector<Vector3> FindGridPath(const CellGrid& grid, Cell start, Cell goal) {
  // `start` must lie within the grid, as it indexes this unchecked; other cells pass `IsWalkable`
  // first.
  std::vector<Visit> visits(static_cast<size_t>(grid.width()) * grid.depth());
  const auto visitOf = [&](Cell cell) -> Visit& { return visits[cell.z * grid.width() + cell.x]; };
  std::priority_queue<Lead, std::vector<Lead>, std::greater<>> leads;
  const auto reach = [&](Cell cell, Cell from, Cost cost) {
    if (cost >= visitOf(cell).cost) return;
    visitOf(cell) = {cost, from};
    const Cost left = CostOnOpenGround(cell, goal);
    leads.push({cost + left, left, cell});
  };

  std::optional<Lead> nearest;
  reach(start, start, 0);
  while (!leads.empty()) {
    const Lead lead = leads.top();
    leads.pop();
    const Cost cost = lead.total - lead.left;
    // A cheaper way found later pushes the cell again without removing the old entry, which is
    // skipped here.
    if (cost > visitOf(lead.cell).cost) continue;
    // Remembers the walkable cell closest to the goal, in case the goal is blocked.
    if (grid.IsWalkable(lead.cell) && (!nearest || lead.left < nearest->left)) nearest = lead;
    if (lead.cell == goal) break;
    for (const Cell step : kSteps) {
      const Cell next{lead.cell.x + step.x, lead.cell.z + step.z};
      if (CanStep(grid, lead.cell, next)) reach(next, lead.cell, cost + CostOnOpenGround(lead.cell, next));
    }
  }
  // Stopping short is accepted only for a blocked goal.
  if (!nearest || (nearest->cell != goal && grid.IsWalkable(goal))) return {};

  std::vector<Vector3> points;
  for (Cell at = nearest->cell; at != start; at = visitOf(at).from) points.push_back(grid.CenterOf(at));
  points.push_back(grid.CenterOf(start));
  std::reverse(points.begin(), points.end());
  return points;
}

void SmoothGridPath(const CellGrid& grid, std::vector<Vector3>& points) {
  if (points.size() < 3) return;
  size_t kept = 1;
  for (size_t i = 1; i + 1 < points.size(); ++i) {
    // A point stays only if the last kept one has no clear line to the point after it. `kept` does
    // not pass `i`, so writing in place overwrites nothing still to be read.
    if (!grid.IsClearLine(points[kept - 1], points[i + 1])) points[kept++] = points[i];
  }
  points[kept++] = points.back();
  points.resize(kept);
}

}  // namespace vostrel
