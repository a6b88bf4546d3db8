#include "world/actor/actor_mgr.h"

#include <functional>
#include <string_view>

#include "core/pools/list_pool.h"
#include "core/text/basic_ext.h"
#include "world/action/action_walk.h"
#include "world/actor/create_actor_cmd.h"

namespace vostrel {
namespace {

struct BtleActorList {
  std::vector<Actor*> actors;
  /// Of their names, in the same order, so that a search by name compares a number with most of them.
  std::vector<size_t> hashes;
};

BtleActorList& List() { return Immortal<BtleActorList>(); }
std::vector<Actor*>& Actors() { return List().actors; }

size_t HashOf(std::string_view name) { return std::hash<std::string_view>{}(name); }

}  // namespace

void ActorMgr::Init() {
  Actors().reserve(32);
  List().hashes.reserve(32);
}

void ActorMgr::Reserve(size_t count) {
  Actors().reserve(count);
  List().hashes.reserve(count);
}

Actor& ActorMgr::_CreateActor(const CreateActorCmd& cmd, Actor* (*lend)()) {
  if (Actor* existing = GetBtleActor(cmd.actorName)) {
    Log::Err<ActorMgr>("Btle Actor is created, name = {0}", cmd.actorName);
    return *existing;
  }
  Actor* actor = lend();
  actor->Load(cmd);
  Actors().push_back(actor);
  List().hashes.push_back(HashOf(actor->actorName()));
  return *actor;
}

std::span<Actor* const> ActorMgr::actors() { return Actors(); }

Actor* ActorMgr::GetBtleActor(std::string_view name) {
  int index = 0;
  return TryGetBtleActor(name, index);
}

Actor* ActorMgr::TryGetBtleActor(std::string_view name, int& index) {
  const BtleActorList& list = List();
  const size_t hash = HashOf(name);
  for (size_t i = 0; i < list.hashes.size(); ++i) {
    if (list.hashes[i] == hash && list.actors[i]->actorName() == name) {
      index = static_cast<int>(i);
      return list.actors[i];
    }
  }
  index = -1;
  return nullptr;
}

void ActorMgr::RemoveActor(std::string_view name) {
  if (int index = 0; TryGetBtleActor(name, index)) {
    BasicExt::RemoveAtOp(Actors(), index);
    BasicExt::RemoveAtOp(List().hashes, index);
  }
}

void ActorMgr::Update(float deltaTime) {
  // An actor that is unloaded meanwhile has no sets left, and is not reused before the walk ends.
  const ActionWalk walk;
  for (Actor* actor : PooledList<Actor*>(Actors())) actor->Update(deltaTime);
}

}  // namespace vostrel
