/*
 * Builds an actor's root object and runs the action sets that play on it. DoActionSet makes a set,
 * cancels those it displaces and lists it; Update then drives the listed sets until they end.
 * Ending or cancelling a set can call back into the same actor and even unload it. So a set leaves
 * its list before it is ended or cancelled, and work that loops over sets runs inside an
 * ActionWalk, which holds back the recycling of the actor.
 */
#include "world/actor/actor.h"

#include "core/pools/list_pool.h"
#include "world/action/action_mgr.h"
#include "world/action/action_set.h"
#include "world/action/action_walk.h"
#include "world/actor/actor_mgr.h"
#include "world/actor/create_actor_cmd.h"

namespace vostrel {

ActionSet* ActorAstSet::Find(int cookie) const {
  for (const auto* list : {&_actList, &_statusList}) {
    for (ActionSet* set : *list) {
      if (set->cookie() == cookie) return set;
    }
  }
  return nullptr;
}

// A set that is no longer listed is no error; the erase then finds nothing.
void ActorAstSet::Remove(ActionSet& set) { std::erase((*this)[set.ASType()], &set); }

bool Actor::Load(const CreateActorCmd& cmd) {
  _actorName = cmd.actorName;
  _layerName = cmd.layerName;
  _LoadRootObject(cmd);
  _isLoaded = true;
  return true;
}

void Actor::_LoadRootObject(const CreateActorCmd& cmd) {
  SceneObject* root = SceneObject::Create(_actorName);
  root->MakePersistent();
  SetSceneObject(root);
  // The parent comes before position and angles, since hanging the root under another node
  // afterwards could move it.
  SetParent(cmd.parent.get(), false);
  SetPosition(cmd.positon);
  SetEulerAngles(cmd.eulerAngles);
  SetLayer(_layerName, true);
}

void Actor::UnLoad() {
  // Cleared before the sets are stopped: an action that ends there and calls UnLoad again returns
  // here, and DoActionSet accepts no new set.
  if (!std::exchange(_isLoaded, false)) return;
  const ActionWalk walk;
  OnPreUnLoad();
  // Callers further up the stack, such as the loop in _DriveList, may still be using this actor.
  walk.Defer([this] { Recycle(); });
}

void Actor::OnPreUnLoad() {
  StopAllActionSet();
  ActorMgr::RemoveActor(_actorName);
  ActionMgr::ClearActorActionSetList(_actorName);
  Destroy();
}

void Actor::AssignTransform(TransformInfo& info) const {
  // An actor under a parent of its own may have been moved without its cache knowing.
  info.postion = transform() ? transform()->position() : position();
  info.rotation = rotation();
  info.forward = forward();
  info.right = right();
}

bool Actor::DoActionSet(AstCastAgent& agent) {
  if (!_isLoaded || !activeSelf()) return false;
  // Created before anything is cancelled, so an unknown set leaves the playing ones alone.
  ActionSet* set = ActionMgr::CreateActionSet(*this, agent);
  if (!set) return false;

  const ActionWalk walk;
  // An AST_ACT set displaces all others of its type; a status set displaces only the one with its
  // own cookie, so a status with cookie 7 leaves one with cookie 5 running.
  if (set->ASType() == ActionSetType::AST_ACT) {
    CancelActionSet(ActionSetType::AST_ACT);
  } else {
    CancelActionSet(agent.cookie);
  }
  // An action that the cancel ended may have unloaded this actor.
  if (_isLoaded) {
    _astSet[set->ASType()].push_back(set);
  } else {
    set->End();
  }
  return true;
}

void Actor::CancelActionSet(ActionSetType type) {
  // Newest first. The list is read again on each turn, because a cancel may change it.
  const ActionWalk walk;
  while (!_astSet[type].empty()) _Cancel(*_astSet[type].back());
}

void Actor::CancelActionSet(int cookie) {
  if (ActionSet* set = _astSet.Find(cookie)) _Cancel(*set);
}

void Actor::_Cancel(ActionSet& set) {
  // Handed over first, so that an unload from inside the cancel finds the set.
  _astSet.Remove(set);
  ActionMgr::TransferActionSet(set);
  set.Cancel();
}

void Actor::StopActionSet(ActionSetType type) {
  const ActionWalk walk;
  std::vector<ActionSet*>& sets = _astSet[type];
  while (!sets.empty()) {
    ActionSet* set = sets.back();
    sets.pop_back();
    set->End();
  }
}

void Actor::StopAllActionSet() {
  const ActionWalk walk;
  StopActionSet(ActionSetType::AST_STATUS);
  StopActionSet(ActionSetType::AST_ACT);
}

void Actor::Update(float deltaTime) {
  if (_astSet.empty()) return;
  const ActionWalk walk;
  _DriveList(ActionSetType::AST_ACT, deltaTime);
  _DriveList(ActionSetType::AST_STATUS, deltaTime);
}

void Actor::_DriveList(ActionSetType type, float deltaTime) {
  if (_astSet[type].empty()) return;
  // A copy, because an update may start, cancel or end sets of this list. A set added meanwhile
  // waits for the next Update.
  const PooledList<ActionSet*> snapshot(_astSet[type]);
  for (auto at = snapshot.rbegin(); at != snapshot.rend(); ++at) {
    ActionSet& set = **at;
    // One that an earlier set in this loop ended or cancelled is still in the copy; only its flags
    // show it.
    if (set.isCanceled() || set.isEnd()) continue;
    if (set.ShouldEnded()) {
      _astSet.Remove(set);
      set.End();
    } else {
      set.Update(deltaTime);
    }
  }
}

}  // namespace vostrel
