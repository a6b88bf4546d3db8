#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "world/actor/actor.h"

namespace vostrel {

/// The list of live actors: in the order of their making, except that a removal moves the last into the gap.
class ActorMgr {
 public:
  static void Init();
  /// Room in the list for `count` actors at once.
  static void Reserve(size_t count);

  /// For a name that is taken: the actor that has it, unchanged, after an error line.
  template <class T>
  static Actor& CreateActor(const CreateActorCmd& cmd) {
    return _CreateActor(cmd, []() -> Actor* { return ObjPool::Get<T>(); });
  }

  static std::span<Actor* const> actors();

  /// Null for an unknown name.
  static Actor* GetBtleActor(std::string_view name);
  /// Also gives the actor's place in the list, or -1.
  static Actor* TryGetBtleActor(std::string_view name, int& index);
  static void RemoveActor(std::string_view name);

  /// Drives the action sets of every actor.
  static void Update(float deltaTime);

 private:
  static Actor& _CreateActor(const CreateActorCmd& cmd, Actor* (*lend)());
};

}  // namespace vostrel
