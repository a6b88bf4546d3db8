/*
 * Parses action sets into one library by name, and makes running sets and their actions from
 * pools. A cast goes through `CreateActionSet`, and the set then asks `CreateAction` for each
 * action as it falls due. A cancelled set is handed to `TransferActionSet`, after which `Update`
 * here drives it until it ends.
 */
#include "world/action/action_mgr.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/log/log.h"
#include "core/pools/list_pool.h"
#include "engine/base/scope_exit.h"
#include "engine/base/string_map.h"
#include "world/action/action.h"
#include "world/action/action_set.h"
#include "world/action/action_set_reader.h"
#include "world/action/action_walk.h"

namespace vostrel {
namespace {

// Running sets point at the values, so an entry must not be removed or replaced.
struct Library : StringMap<ActionSetData> {};
struct IndependentSets : std::vector<ActionSet*> {};

/// Visits the independent sets from the last to the first, and then drops those that have ended.
template <class Visit>
void WalkIndependentSets(const Visit& visit) {
  std::vector<ActionSet*>& sets = Immortal<IndependentSets>();
  if (sets.empty()) return;
  const ActionWalk walk;
  // Declared after `walk`, so it runs before that walk can hand the ended sets back to the pool,
  // while `isEnd` can still be read.
  const ScopeExit dropEnded([&] { std::erase_if(sets, [](const ActionSet* set) { return set->isEnd(); }); });
  // A visit may add sets, or begin a nested walk that drops some, so the loop needs its own copy.
  const PooledList<ActionSet*> snapshot(sets);
  for (auto set = snapshot.rbegin(); set != snapshot.rend(); ++set) {
    if (!(*set)->isEnd()) visit(**set);
  }
}

}  // namespace

void ActionMgr::ParseSkillActionSet(std::string_view name, std::string_view content) {
  for (ActionSetData& set : ReadActionSets(name, content)) {
    const std::string setName = set.Name();
    if (!Immortal<Library>().try_emplace(setName, std::move(set)).second) {
      Log::Err("ActionSet:{0}-->{1} name is repeat!", name, setName);
    }
  }
}

ActionSetData* ActionMgr::GetActionSetData(std::string_view name) { return FindOrNull(Immortal<Library>(), name); }

void ActionMgr::Reserve(std::span<const std::string_view> setNames, size_t count) {
  ObjPool::Reserve<ActionSet>(count);
  // Only the largest number within one set counts: with 3 of a type in one set, 2 in another and a
  // `count` of 10, room is made for 30.
  std::map<std::string_view, size_t> mostInOneSet;
  for (const std::string_view name : setNames) {
    const ActionSetData* set = GetActionSetData(name);
    if (!set) continue;
    std::map<std::string_view, size_t> inSet;
    for (const ActionData& action : set->actionDataList) {
      size_t& most = mostInOneSet[action.nodeName];
      most = std::max(most, ++inSet[action.nodeName]);
    }
  }
  for (const auto& [typeName, most] : mostInOneSet) ActionPool::Reserve(typeName, most * count);
}

ActionSet* ActionMgr::CreateActionSet(Actor& actor, AstCastAgent& agent) {
  ActionSetData* data = GetActionSetData(agent.astName);
  if (!data) {
    Log::Err<ActionMgr>("ActionSet is not exist with name = {0}", agent.astName);
    return nullptr;
  }
  // A NaN is not caught by `<= 0`, hence `isfinite`. The agent keeps the corrected value, which
  // `ActionSet::timeScale` then returns.
  if (!std::isfinite(agent.timeScale) || agent.timeScale <= 0) agent.timeScale = 1;
  data->SetTimeScale(agent.timeScale);
  auto* set = ObjPool::Get<ActionSet>();
  set->Start(actor, *data, agent);
  return set;
}

IAstAction* ActionMgr::CreateAction(Actor& actor, ActionSet& set, const ActionData& data) {
  IAstAction* action = ActionPool::GetAction(data.nodeName);
  if (action) {
    action->Initialize(actor, set, data);
  } else {
    Log::Err("Action create failed, name = {0}", data.nodeName);
  }
  return action;
}

void ActionMgr::TransferActionSet(ActionSet& set) { Immortal<IndependentSets>().push_back(&set); }

void ActionMgr::ClearActorActionSetList(std::string_view actorName) {
  WalkIndependentSets([&](ActionSet& set) {
    if (set.actorName() == actorName) set.End();
  });
}

void ActionMgr::Update(float deltaTime) {
  WalkIndependentSets([&](ActionSet& set) {
    // Asked before the update, so a set ends in the call after the one that removed its last
    // action.
    if (set.ShouldEnded()) {
      set.End();
    } else {
      set.Update(deltaTime);
    }
  });
}

}  // namespace vostrel
