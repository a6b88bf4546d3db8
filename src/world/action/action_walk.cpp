#include "world/action/action_walk.h"

#include <vector>

#include "engine/base/engine_log.h"
#include "engine/base/immortal.h"

namespace vostrel {
namespace {

struct Walks {
  int depth = 0;
  std::vector<Action> releases;
};

}  // namespace

ActionWalk::ActionWalk() { ++Immortal<Walks>().depth; }

ActionWalk::~ActionWalk() {
  Walks& walks = Immortal<Walks>();
  if (walks.depth == 1) {
    // A release may begin a walk of its own and add to the list.
    for (size_t i = 0; i < walks.releases.size(); ++i) Guarded(Action(walks.releases[i]));
    walks.releases.clear();
  }
  --walks.depth;
}

void ActionWalk::Reserve(size_t count) { Immortal<Walks>().releases.reserve(count); }

void ActionWalk::Defer(Action release) const { Immortal<Walks>().releases.push_back(std::move(release)); }

}  // namespace vostrel
