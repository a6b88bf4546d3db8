/*
 * Puts pooled commands back to their defaults, so that one request leaves nothing behind for the
 * next.
 */
#include "world/actor/create_actor_cmd.h"

namespace vostrel {

void CreateActorCmd::OnReuse() {
  actorName.clear();
  layerName.clear();
  positon = eulerAngles = Vector3::kZero;
  parent = nullptr;
}

void OnCreateActorCmd::OnReuse() {
  rid = modelId = actionId = sortingOrder = 0;
  aniName.clear();
  sortingLayer.clear();
  appearanceIds.clear();
  size.clear();
  assetType = ActorAssetType::Fbx;
  onActorEntityLoaded = nullptr;
  // The base resets the name, layer, placement and parent.
  CreateActorCmd::OnReuse();
}

}  // namespace vostrel
