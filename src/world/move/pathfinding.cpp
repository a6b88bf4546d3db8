/*
 * Keeps the open requests in a list sorted by id. A result is taken from the pool, listed,
 * initialised and started, and `Complete` hands it to the callback. It stays listed after the
 * answer, so its path can be read until a cancel returns it to the pool.
 */
#include "world/move/pathfinding.h"

#include <algorithm>

namespace vostrel {
namespace {

// The path holds the end alone, without the start, and the callback runs inside `StartPath`.
class SimplePathResult final : public PathfindingResult {
  void StartPath() override {
    _paths.push_back(end());
    Complete();
  }
};

class NavMeshResult final : public PathfindingResult {
  void StartPath() override {}
};

}  // namespace

void PathfindingResult::InitPath(PathfindingBase* mgr, int uniqueId, Vector3 start, Vector3 end,
                                 OnPathComplete onComplete) {
  _mgr = mgr;
  _uniqueId = uniqueId;
  _start = start;
  _end = end;
  _onComplete = std::move(onComplete);
}

bool PathfindingResult::Cancel() {
  ObjPool::Reuse(this);
  return true;
}

void PathfindingResult::OnReuse() {
  _mgr = nullptr;
  _paths.clear();
  _error = false;
  _uniqueId = 0;
  _onComplete = nullptr;
}

// Moves the callback out before calling it: a cancel from inside runs `OnReuse`, which clears
// `_onComplete`.
void PathfindingResult::Complete() { std::exchange(_onComplete, nullptr)(*this); }

Routine PathfindingBase::InitSceneNav(SceneInfo*) { co_await NextFrame{}; }

void PathfindingBase::CalculatePath(int uniqueId, Vector3 start, Vector3 end, OnPathComplete onComplete) {
  PathfindingResult* result = GetPathfindingResult();
  // Listed before it starts, since `StartPath` may answer at once and the callback may cancel this
  // id. After that call `result` may already be back in the pool.
  _pathResults.emplace(_PlaceOf(uniqueId), uniqueId, result);
  result->InitPath(this, uniqueId, start, end, std::move(onComplete));
  result->StartPath();
}

void PathfindingBase::CancelPathfinding(int uniqueId) {
  const auto place = _PlaceOf(uniqueId);
  if (place != _pathResults.end() && place->first == uniqueId && place->second->Cancel()) _pathResults.erase(place);
}

void PathfindingBase::CancelAllPathfinding() {
  // A result that cannot be pooled yet leaves the list as well, and has to end itself later.
  for (const auto& [uniqueId, result] : _pathResults) result->Cancel();
  _pathResults.clear();
}

void PathfindingBase::Reserve(size_t count) {
  _pathResults.reserve(count);
  ReserveResults(count);
}

// Finds the first id not below `uniqueId`. With 3 and 7 open, 5 gives the place of 7: right for an
// insertion, but a lookup must still compare the id.
PathfindingBase::Requests::iterator PathfindingBase::_PlaceOf(int uniqueId) {
  return std::partition_point(_pathResults.begin(), _pathResults.end(),
                              [uniqueId](const auto& request) { return request.first < uniqueId; });
}

PathfindingResult* SimplePathfinding::GetPathfindingResult() { return ObjPool::Get<SimplePathResult>(); }

void SimplePathfinding::ReserveResults(size_t count) { ObjPool::Reserve<SimplePathResult>(count); }

PathfindingResult* NavMeshPathfinding::GetPathfindingResult() { return ObjPool::Get<NavMeshResult>(); }

void NavMeshPathfinding::ReserveResults(size_t count) { ObjPool::Reserve<NavMeshResult>(count); }

}  // namespace vostrel
