/*
 * Runs one cast along its set's timeline. Each `Update` ends the finished actions and updates the
 * others, then creates what has fallen due, and only then moves `_liveTime` on. `Cancel` ends some
 * actions and leaves the set running, while `End` ends them all and hands the set back. Releases
 * go through `ActionWalk`, so an action may end its own set from within a call.
 */
#include "world/action/action_set.h"

#include <algorithm>

#include "core/log/log.h"
#include "engine/base/engine_log.h"
#include "world/action/action.h"
#include "world/action/action_mgr.h"
#include "world/action/action_walk.h"
#include "world/actor/actor.h"

namespace vostrel {

void ActionSet::Start(Actor& actor, const ActionSetData& data, AstCastAgent& agent) {
  _actor = &actor;
  _astData = &data;
  _castAgent = &agent;
  _nextCreateIndex = 0;
  _liveTime = 0;
  _isCanceled = _isEnd = false;
  _actionList.reserve(data.actionDataList.size());
}

void ActionSet::Update(float deltaTime) {
  const ActionWalk walk;
  for (size_t i = 0; i < _actionList.size(); ++i) {
    IAstAction* action = _actionList[i];
    if (!action) continue;
    if (action->isFinished()) {
      _EndAction(i, false);
    } else {
      action->Update(deltaTime);
    }
  }
  // Comes after the loop, so a new action gets its first `Update` in the next call.
  _CreateDueActions(_liveTime + deltaTime);
  _liveTime += deltaTime;
  std::erase(_actionList, nullptr);
}

void ActionSet::_CreateDueActions(float until) {
  const std::vector<ActionData>& definitions = _astData->actionDataList;
  while (!_isEnd && _nextCreateIndex < definitions.size()) {
    const ActionData& data = definitions[_nextCreateIndex];
    const bool isSkipped = _isCanceled && !data.createWhenCanceled;
    // A skipped definition does not wait for its time: in a set cancelled at 1, an unmarked action
    // due at 5 does not delay the end.
    if (!isSkipped && data.realStartTime > until) return;
    // Moves on before the creation, so an action that cannot be created is not tried again.
    ++_nextCreateIndex;
    if (isSkipped) continue;
    if (IAstAction* action = ActionMgr::CreateAction(*_actor, *this, data)) {
      _actionList.push_back(action);
      action->Start();
    }
  }
}

void ActionSet::Cancel() {
  if (std::exchange(_isCanceled, true)) {
    Log::Err("Ast is already canceled，name = {0}", name());
    return;
  }
  const ActionWalk walk;
  for (size_t i = _actionList.size(); i-- > 0;) {
    const IAstAction* action = _actionList[i];
    if (action && action->stopWhenCancel() && action->IsCanEnd()) _EndAction(i, true);
  }
}

void ActionSet::End() {
  if (std::exchange(_isEnd, true)) {
    Log::Err("Ast is already end，name = {0}", name());
    return;
  }
  const ActionWalk walk;
  for (size_t i = 0; i < _actionList.size(); ++i) {
    if (_actionList[i]) _EndAction(i, false);
  }
  // Queued after the releases of the actions, so those go back before the set does.
  walk.Defer([this] { ObjPool::Reuse(this); });
}

void ActionSet::_EndAction(size_t index, bool isCancel) {
  const ActionWalk walk;
  // The slot is emptied first, so that a nested `End` or `Cancel` from within `action->End` cannot
  // end the action twice.
  IAstAction* action = std::exchange(_actionList[index], nullptr);
  walk.Defer([action] { action->Release(); });
  // A failure here must not leave a cancel or an unload half done.
  Guarded([&] { action->End(isCancel); });
}

bool ActionSet::ShouldEnded() const {
  return _nextCreateIndex >= _astData->actionDataList.size() && std::ranges::none_of(_actionList, std::identity());
}

const std::string& ActionSet::actorName() const { return _actor->actorName(); }

void ActionSet::OnReuse() {
  _actor = nullptr;
  _actionList.clear();
  ObjPool::Reuse(_castAgent);
}

}  // namespace vostrel
