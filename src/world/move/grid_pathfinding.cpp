/*
 * Answers path requests from the active walk grid. A request within one cell is settled at once;
 * others search in the background and come back through `_OnSearchDone`. Two flags follow the
 * search, because a result must stay out of its pool while a search will still report to it.
 */
#include <memory>

#include "engine/navigation/grid_search.h"
#include "engine/navigation/walk_grid.h"
#include "world/move/pathfinding.h"
#include "world/scene_info.h"

namespace vostrel {
namespace {

/// A smoothed path whose ends are the exact points asked for, where those can be stood on.
std::vector<Vector3> FindExactPath(const CellGrid& grid, Vector3 start, Vector3 end) {
  std::vector<Vector3> points = FindGridPath(grid, grid.CellAt(start), grid.CellAt(end));
  if (points.empty()) return points;
  // The ends are replaced before smoothing, so that it works on the points that will be walked. An
  // `end` that is not walkable leaves the search's own last point in place.
  points.front() = start;
  if (grid.IsWalkableAt(end)) points.back() = end;
  SmoothGridPath(grid, points);
  return points;
}

class AstartResult final : public PathfindingResult {
  void StartPath() override {
    const std::shared_ptr<const CellGrid> grid = WalkGrid::active();
    if (grid && grid->CellAt(start()) != grid->CellAt(end())) return _Search(grid);
    _error = !grid || !grid->IsWalkableAt(end());
    if (!_error) _paths.push_back(end());
    Complete();
  }

  // During a search this just marks the result and returns false, so `CancelPathfinding` keeps the
  // request listed. Otherwise it clears the mark before pooling.
  bool Cancel() override {
    _isCanceled = _isSearching;
    return !_isSearching && PathfindingResult::Cancel();
  }

  // The worker gets copies of the ends, a vector of its own and a share in the grid, so it touches
  // no member of the result.
  void _Search(const std::shared_ptr<const CellGrid>& grid) {
    _isSearching = true;
    const auto points = std::make_shared<std::vector<Vector3>>();
    RunInBackground([grid, points, from = start(), to = end()] { *points = FindExactPath(*grid, from, to); },
                    {this, [this, points] { _OnSearchDone(std::move(*points)); }});
  }

  void _OnSearchDone(std::vector<Vector3> points) {
    // Cleared first, so that a cancel from the callback can pool the result at once.
    _isSearching = false;
    if (_isCanceled) {
      if (_mgr) _mgr->CancelPathfinding(uniqueId());
      // The pathfinder no longer knows a request that was cancelled together with all others.
      Cancel();
      return;
    }
    _paths = std::move(points);
    _error = _paths.empty();
    Complete();
  }

  bool _isSearching = false;
  bool _isCanceled = false;
};

}  // namespace

Routine AstartPathfinding::InitSceneNav(SceneInfo* sceneInfo) {
  if (const auto grid = WalkGrid::active()) {
    // The borders lie at the centres of the corner cells: a width of 100 gives a last index of 99.
    sceneInfo->minPos = grid->CenterOf({0, 0});
    sceneInfo->maxPos = grid->CenterOf({grid->width() - 1, grid->depth() - 1});
    sceneInfo->height = (sceneInfo->minPos.y + sceneInfo->maxPos.y) / 2;
  }
  co_return;
}

PathfindingResult* AstartPathfinding::GetPathfindingResult() { return ObjPool::Get<AstartResult>(); }

void AstartPathfinding::ReserveResults(size_t count) { ObjPool::Reserve<AstartResult>(count); }

}  // namespace vostrel
