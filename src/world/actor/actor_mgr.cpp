#include "world/actor/actor_mgr.h"

#include <algorithm>

#include "core/pools/list_pool.h"
#include "core/text/basic_ext.h"
#include "world/action/action_walk.h"
#include "world/actor/create_actor_cmd.h"

namespace vostrel {
namespace {

struct BtleActorList : std::vector<Actor*> {};

std::vector<Actor*>& Actors() { return Immortal<BtleActorList>(); }

}  // namespace

void ActorMgr::Init() { Actors().reserve(32); }

Actor& ActorMgr::_CreateActor(const CreateActorCmd& cmd, Actor* (*lend)()) {
  if (Actor* existing = GetBtleActor(cmd.actorName)) {
    Log::Err<ActorMgr>("Btle Actor is created, name = {0}", cmd.actorName);
    return *existing;
  }
  Actor* actor = lend();
  actor->Load(cmd);
  Actors().push_back(actor);
  return *actor;
}

std::span<Actor* const> ActorMgr::actors() { return Actors(); }

Actor* ActorMgr::GetBtleActor(std::string_view name) {
  int index = 0;
  return TryGetBtleActor(name, index);
}

Actor* ActorMgr::TryGetBtleActor(std::string_view name, int& index) {
  const auto found = std::ranges::find(Actors(), name, &Actor::actorName);
  index = found != Actors().end() ? static_cast<int>(found - Actors().begin()) : -1;
  return index >= 0 ? *found : nullptr;
}

void ActorMgr::RemoveActor(std::string_view name) {
  if (int index = 0; TryGetBtleActor(name, index)) BasicExt::RemoveAtOp(Actors(), index);
}

void ActorMgr::Update(float deltaTime) {
  // An actor that is unloaded meanwhile has no sets left, and is not reused before the walk ends.
  const ActionWalk walk;
  for (Actor* actor : PooledList<Actor*>(Actors())) actor->Update(deltaTime);
}

}  // namespace vostrel
