/*
 * Forwards the static calls to the one installed pathfinder, which starts out as a
 * `SimplePathfinding`, so requests work before `Init`.
 */
#include "world/move/pathfinding_mgr.h"

#include "core/entity/id_utility.h"

namespace vostrel {
namespace {

std::unique_ptr<PathfindingBase>& Installed() {
  struct State {
    std::unique_ptr<PathfindingBase> pathfinding = std::make_unique<SimplePathfinding>();
  };
  return Immortal<State>().pathfinding;
}

}  // namespace

// The open requests are cancelled first, because the list that names them dies with the old
// pathfinder. `pathfinding` must not be null: the other calls dereference it unchecked.
void PathfindingMgr::Init(std::unique_ptr<PathfindingBase> pathfinding) {
  CancelAllPathfinding();
  Installed() = std::move(pathfinding);
}

Routine PathfindingMgr::InitSceneNav(SceneInfo* sceneInfo) { return Installed()->InitSceneNav(sceneInfo); }

int PathfindingMgr::CalculatePath(Vector3 start, Vector3 end, OnPathComplete onComplete) {
  const int uniqueId = IdUtility::GetUniqueId();
  Installed()->CalculatePath(uniqueId, start, end, std::move(onComplete));
  return uniqueId;
}

void PathfindingMgr::CancelPathfinding(int uniqueId) { Installed()->CancelPathfinding(uniqueId); }

void PathfindingMgr::CancelAllPathfinding() { Installed()->CancelAllPathfinding(); }

void PathfindingMgr::Reserve(size_t count) { Installed()->Reserve(count); }

}  // namespace vostrel
